#!/usr/bin/env bash
# Printer Setup over a real CUPS with two queues of its own: a cupsd in a
# scratch configuration (never the system's), two file: queues on a PPD
# whose papers have margins that are no whole number of millimetres, one
# with A4 as its default paper, the other with Letter and the CUPS default.
# Skipped, saying why, where CUPS cannot be started.
#   cups_queues_test.sh GAZMOR_AUTO POINT_FILE_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cupsd.sh"

need_tools cupsd lpadmin lpstat pdfinfo pdftoppm python3
[ "$(id -u)" -eq 0 ] || skip "a private cupsd that runs its filters as lp needs root"
id lp >/dev/null 2>&1 || skip "there is no user lp for cupsd to run its filters as"
# The queues take PDF through CUPS's own PDF filter, unchanged.
[ -x /usr/lib/cups/filter/pdftopdf ] || skip "CUPS has no pdftopdf filter (cups-filters)"

start_cupsd "FileDevice Yes"
ppd=$here/fixtures/margins.ppd
out=$scratch/out
mkdir -p "$out" && chmod 777 "$out"
a4=gazmor_a4_$$
letter=gazmor_letter_$$
lpadmin -p "$a4" -E -v "file:$out/$a4.pdf" -P "$ppd" -D "Margins A4" -L "Room 12" 2>/dev/null ||
  fail "cannot add the queue $a4"
lpadmin -p "$letter" -E -v "file:$out/$letter.pdf" -P "$ppd" -o PageSize=Letter -D "Letter queue" \
  2>/dev/null || fail "cannot add the queue $letter"
lpadmin -d "$letter" || fail "cannot make $letter the default"

# printed_pdf QUEUE: waits for the queue's job to end and names its file.
printed_pdf() {
  for _ in $(seq 150); do
    [ -z "$(lpstat -o "$1" 2>/dev/null)" ] && [ -s "$out/$1.pdf" ] && break
    sleep 0.2
  done
  [ -s "$out/$1.pdf" ] || fail "$1 wrote nothing: $(tail -3 "$cups/log/error_log" 2>/dev/null)"
  echo "$out/$1.pdf"
}
# The papers of margins.ppd as Printer Setup lists them, the default marked.
papers() {
  local list='"A5 (148 x 210 mm)", "A4 (210 x 297 mm)", "Letter (8.5 x 11 in)", "Legal (8.5 x 14 in)"'
  echo "[${list/\"$1/*\"$1}]"
}
pdf_printer='"Gazmor PDF - writes a PDF file"'

# --- the printers there are, the CUPS default first chosen without a
# device entry; choosing the A4 queue shows its own papers with its default
# and, confirmed, makes it the default printer. Its job says where it went.
fresh_run ""
run_script "$map_160x80"'
menu "File" "Printer Setup"
expect dialog "Printer Setup"
show 400
show 100
set 400 "'"$a4"' - Margins A4, Room 12"
show 100
show 500
press 1
menu "File" "Print"
answer OK
answer OK'
job=$(sed -n "s/^printed: $a4-//p" <<<"$transcript")
[ -n "$job" ] || fail "nothing printed on $a4: $transcript"
expect_transcript "400 = [\"$a4 - Margins A4, Room 12\", *\"$letter (default) - Letter queue\", $pdf_printer]
100 = $(papers Letter)
100 = $(papers A4)
500 = \"\"
box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
printed: $a4-$job
box: \"Print Map\" \"Sent to the printer $a4 as job $job.\" [OK]" "Printer Setup over two queues"
grep -qx "device=$a4,CUPS,$a4" "$scratch/run/config/gazmor/win.ini" ||
  fail "choosing $a4 wrote $(cat "$scratch/run/config/gazmor/win.ini")"
# A4's printable area starts 4.36 mm from the left and 6.81 mm from the top.
expect_exact_pdf "$(printed_pdf "$a4")" 210 297 4.36 6.81 "A4 queue, chosen in Printer Setup"

# --- the A4 queue prints A4 without Printer Setup, until Letter is chosen;
# Letter's margins are 4.62 mm and 5.68 mm.
fresh_run "[windows]\ndevice=$a4,CUPS,$a4\n"
run_script "$map_160x80"'
menu "File" "Print"
answer OK
answer OK'
expect_exact_pdf "$(printed_pdf "$a4")" 210 297 4.36 6.81 "A4 queue, its own default"
rm -f "$out/$a4.pdf"
run_script "$map_160x80"'
menu "File" "Printer Setup"
set 100 "Letter (8.5 x 11 in)"
press 1
menu "File" "Print"
answer OK
answer OK'
expect_exact_pdf "$(printed_pdf "$a4")" 215.9 279.4 4.62 5.68 "A4 queue, Letter chosen"

# --- cupsd down: Printer Setup says that the printing system does not
# answer, offers what it knows, and Print cannot start.
stop_cupsd
fresh_run "[windows]\ndevice=$a4,CUPS,$a4\n"
run_script "$map_160x80"'
menu "File" "Printer Setup"
show 400
show 100
show 500
press 2
menu "File" "Print"
answer OK
answer OK'
expect_transcript "400 = [*\"$a4\", $pdf_printer]
100 = [*\"Default\"]
500 = \"The printing system does not answer: the papers of $a4 cannot be listed.\"
box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
box: \"Printer Error\" \"Could not activate printer\" [OK]" "cupsd down"

echo "passed: Printer Setup over two CUPS queues"
