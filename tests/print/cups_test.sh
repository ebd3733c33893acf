#!/usr/bin/env bash
# Printing through a real CUPS: a cupsd of its own in a scratch
# configuration (never the system's), a queue on the cups-pdf backend, jobs waited for and the PDF that cups-pdf
# writes measured. Skipped, saying why, where CUPS cannot be started.
#   cups_test.sh GAZMOR_AUTO POINT_FILE_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cupsd.sh"

need_tools cupsd lpadmin lpstat cupsdisable cupsenable cupsreject cupsaccept pdfinfo pdftoppm python3 flock
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] || skip "the cups-pdf backend is not installed (printer-driver-cups-pdf)"
# cups-pdf runs only as root, and so does a cupsd that may start it.
[ "$(id -u)" -eq 0 ] || skip "a private cupsd with the cups-pdf backend needs root"
id lp >/dev/null 2>&1 || skip "there is no user lp for cupsd to run its filters as"

# cups-pdf writes into one directory per user (its Out setting), shared by
# every run on this machine: one printing test at a time.
exec 9>"${TMPDIR:-/tmp}/gazmor-cups-pdf.lock"
flock -w 900 9 || fail "another printing test holds the cups-pdf lock"
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out_dir=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
out_dir=${out_dir:-'${HOME}/PDF'}
out_dir=${out_dir//'${HOME}'/$home}
out_dir=${out_dir//'${USER}'/$(id -un)}

start_cupsd

queue=gazmor_test_$$
lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || fail "cannot add the queue $queue"

# wait_job JOB: until CUPS is done with it; prints "completed" for a job
# that printed (the page log counts its pages) and "cancelled" for one that
# ended without printing.
wait_job() {
  local job=$1
  for _ in $(seq 300); do
    if ! lpstat -o "$queue" 2>/dev/null | grep -q "^$job "; then
      # The page log may follow the job's end by a moment.
      for _ in $(seq 10); do
        grep -q "^$queue [^ ]* ${job##*-} .* total " "$cups/log/page_log" 2>/dev/null &&
          { echo completed; return; }
        sleep 0.2
      done
      echo cancelled
      return
    fi
    sleep 0.2
  done
  echo "still queued"
}

# newest_output STAMP: the PDF cups-pdf wrote after STAMP.
newest_output() {
  find "$out_dir" -maxdepth 1 -name '*.pdf' -newer "$1" -printf '%T@ %p\n' 2>/dev/null |
    sort -n | tail -1 | cut -d' ' -f2-
}

print_map=$map_160x80'
menu "File" "Print"
answer OK'

# --- the map at its size on A4 and Letter, the queue's default destination too
while read -r what entry width height; do
  fresh_run "$(eval echo "\"$entry\"")"
  [ "$what" = default ] && lpadmin -d "$queue"
  stamp=$scratch/stamp && touch "$stamp" && sleep 1
  run_script "$print_map"'
answer OK'
  job=$(sed -n 's/^printed: //p' <<<"$transcript")
  [ -n "$job" ] && [[ $job == "$queue"-* ]] || fail "$what: no job was printed: $transcript"
  grep -qx "box: \"Print Map\" \"Sent to the printer $queue as job ${job##*-}.\" \[OK\]" <<<"$transcript" ||
    fail "$what: the job's queue and id were not said: $transcript"
  state=$(wait_job "$job")
  [ "$state" = completed ] || fail "$what: job $job $state: $(tail -5 "$cups/log/error_log")"
  file=$(newest_output "$stamp")
  [ -n "$file" ] || fail "$what: cups-pdf wrote no PDF into $out_dir"
  expect_pdf "$file" "$width" "$height" "$what through CUPS"
  rm -f "$file"
done <<'CASES'
A4 [windows]\\ndevice=$queue,CUPS,$queue\\n[$queue,$queue]\\nMedia=iso_a4_210x297mm\\n 210 297
Letter [windows]\\ndevice=$queue,CUPS,$queue\\n[$queue,$queue]\\nMedia=na_letter_8.5x11in\\n 215.9 279.4
default [$queue,$queue]\\nMedia=iso_a4_210x297mm\\n 210 297
CASES

# --- Printer Setup: the queue's papers under readable names (cups-pdf has
# only borderless ones); Letter confirmed prints on Letter, A4 chosen and
# cancelled keeps Letter.
fresh_run "[windows]\ndevice=$queue,CUPS,$queue\n"
stamp=$scratch/stamp && touch "$stamp" && sleep 1
run_script "$map_160x80"'
menu "File" "Printer Setup"
expect dialog "Printer Setup"
show 100
set 100 "Letter (8.5 x 11 in), borderless"
press 1
menu "File" "Printer Setup"
set 100 "A4 (210 x 297 mm), borderless"
press 201
press 2
menu "File" "Print"
answer OK
answer OK'
papers=$(head -1 <<<"$transcript")
for paper in '"A4 (210 x 297 mm), borderless"' '"Letter (8.5 x 11 in), borderless"' '"A3 (297 x 420 mm), borderless"'; do
  [[ $papers == *"$paper"* ]] || fail "Printer Setup does not offer $paper: $papers"
done
job=$(sed -n 's/^printed: //p' <<<"$transcript")
[ -n "$job" ] || fail "Printer Setup: nothing printed: $transcript"
[ "$(wait_job "$job")" = completed ] || fail "Printer Setup: job $job did not print"
file=$(newest_output "$stamp")
expect_pdf "$file" 215.9 279.4 "Letter from Printer Setup through CUPS"
rm -f "$file"
grep -qx "Media=na_letter_8.5x11in_borderless" "$scratch/run/config/gazmor/win.ini" ||
  fail "Printer Setup stored $(cat "$scratch/run/config/gazmor/win.ini")"

# --- Cancel in "Printing Map": the job is cancelled, cups-pdf writes nothing
for pause in 0 4; do
  fresh_run "[windows]\ndevice=$queue,CUPS,$queue\n"
  stamp=$scratch/stamp && touch "$stamp" && sleep 1
  before=$(lpstat -W all -o "$queue" 2>/dev/null | wc -l)
  run_script "$map_160x80"'
menu "File" "Print"
print-pause '"$pause"'
answer OK
expect dialog "Printing Map"
press 2
expect main'
  expect_transcript 'box: "Print Map" "Prepare printer." [OK Cancel]' "cancel at poll $pause"
  job=$(lpstat -W all -o "$queue" 2>/dev/null | awk '{print $1}' | sort -t- -k2 -n | tail -1)
  [ "$(lpstat -W all -o "$queue" 2>/dev/null | wc -l)" -gt "$before" ] || fail "cancel at poll $pause: no job was created"
  state=$(wait_job "$job")
  [ "$state" = cancelled ] || fail "cancel at poll $pause: job $job $state"
  [ -z "$(newest_output "$stamp")" ] || fail "cancel at poll $pause: cups-pdf wrote $(newest_output "$stamp")"
done

# --- a queue that cannot take the job: the error, no job ------------------------
refused='box: "Print Map" "Prepare printer." [OK Cancel]
box: "Printer Error" "Could not activate printer" [OK]'
while read -r what stop start; do
  "$stop" "$queue" >/dev/null 2>&1 || fail "$stop $queue"
  fresh_run "[windows]\ndevice=$queue,CUPS,$queue\n"
  run_script "$print_map"'
answer OK
expect main'
  "$start" "$queue" >/dev/null 2>&1
  expect_transcript "$refused" "$what queue"
done <<'CASES'
stopped cupsdisable cupsenable
rejecting cupsreject cupsaccept
CASES
fresh_run "[windows]\ndevice=nosuchqueue,CUPS,nosuchqueue\n"
run_script "$print_map"'
answer OK'
expect_transcript "$refused" "unknown queue"

echo "passed: printing through CUPS"
