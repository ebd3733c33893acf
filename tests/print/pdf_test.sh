#!/usr/bin/env bash
# Printing through the built-in PDF printer: the map at its size on each
# paper, the confirmations and refusals of Print, and the printer's
# settings as the next Print uses them.
#   pdf_test.sh GAZMOR_AUTO POINT_FILE_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
need_tools pdfinfo pdftoppm python3
# No CUPS server: the PDF printer is the only one, whatever this machine has.
export CUPS_SERVER=$scratch/no-cups-server

print_ok=$map_160x80'
menu "File" "Print"
answer OK
answer OK'
# A finished job says where its file is.
printed_lines() { printf 'printed: %s\nbox: "Print Map" "Printed to the file %s." [OK]' "$1" "$1"; }
pdf_lines() { printf 'box: "Print Map" "Prepare printer." [OK Cancel]\n%s' "$(printed_lines "$1")"; }

# Paper and orientation as the printer's stored settings; the file is the
# default one. The map is 160 x 80 mm to a twentieth of a millimetre on
# every paper, whole millimetres or not; the sheet cut to the map is as
# large as the map, in whole points.
while read -r media orientation width height; do
  fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n[Gazmor PDF,FILE:]\nMedia=$media\nOrientation=$orientation\n"
  run_script "$print_ok"
  out=$scratch/run/home/gazmor-map.pdf
  expect_transcript "$(pdf_lines "$out")" "$media $orientation"
  expect_exact_pdf "$out" "$width" "$height" 0 0 "$media $orientation"
done <<'CASES'
iso_a4_210x297mm Portrait 210 297
na_letter_8.5x11in Portrait 215.9 279.4
iso_a3_297x420mm Landscape 420 297
na_legal_8.5x14in Portrait 215.9 355.6
picture-size Landscape 160.16 80.08
CASES

# The grid's dotted pen prints dotted, its dots as long as on the screen
# (3 pixels of 0.25 mm); the frame's solid pen stays solid. The 30-degree
# parallel lies 26.67 mm down the map.
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "$print_ok"
out=$scratch/run/home/gazmor-map.pdf
python3 - "$(python3 "$here/pdf_runs.py" "$out" 26.8 5 155)" "$(python3 "$here/pdf_runs.py" "$out" 0.1 5 155)" <<'PY' ||
import statistics, sys
grid = [float(v) for v in sys.argv[1].split()]
frame = [float(v) for v in sys.argv[2].split()]
sys.exit(0 if len(grid) > 80 and abs(statistics.median(grid) - 0.75) <= 0.05 and len(frame) == 1 and frame[0] > 149.9 else 1)
PY
  fail "the grid is not dotted or the frame not solid: grid $(python3 "$here/pdf_runs.py" "$out" 26.8 5 155 | cut -c1-80)..., frame $(python3 "$here/pdf_runs.py" "$out" 0.1 5 155)"

# Without a device entry and without a CUPS server the PDF printer is the
# default, on A4; the entry is not written into win.ini.
fresh_run ""
run_script "$print_ok"
expect_transcript "$(pdf_lines "$scratch/run/home/gazmor-map.pdf")" "default printer"
expect_pdf "$scratch/run/home/gazmor-map.pdf" 210 297 "default printer"
[ ! -s "$scratch/run/config/gazmor/win.ini" ] || fail "Print wrote win.ini: $(cat "$scratch/run/config/gazmor/win.ini")"

# The output file of the settings; an existing file is replaced whole.
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n[Gazmor PDF,FILE:]\nFile=$scratch/run/work/out.pdf\n"
echo "old content" >"$scratch/run/work/out.pdf"
run_script "$print_ok"
expect_transcript "$(pdf_lines "$scratch/run/work/out.pdf")" "chosen file"
expect_pdf "$scratch/run/work/out.pdf" 210 297 "chosen file"

# A map larger than the printable area of A4 portrait: the question, and
# each answer's page. 250 x 125 mm fits the page turned; 350 x 195 mm does
# not, and is not offered it.
wide_map='screen 1600 1000 400 250
resize 1000 500
menu "Draw" "Draw Map"
menu "File" "Print"
answer OK
expect dialog "Print Map"'
ways='Drawn Size prints the map as it was drawn and loses the part beyond the paper. Fit to Page prints it as large as the page allows, its shape kept.'
while read -r answer page_w page_h drawn_w drawn_h; do
  fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
  run_script "$wide_map"'
show 110
show 111
press '"$answer"'
answer OK'
  out=$scratch/run/home/gazmor-map.pdf
  expect_transcript "box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
110 = \"The map is 250.0 x 125.0 mm; the printable area of the page is 210.0 x 297.0 mm.\"
111 = \"$ways Turn Page prints it at its drawn size on the page turned.\"
$(printed_lines "$out")" "answer $answer to the fit question"
  measure_pdf "$out" "answer $answer to the fit question" "$page_w" "$page_h" 0 0 "$drawn_w" "$drawn_h" 0.05 1200
done <<'CASES'
120 210 297 210 125
121 210 297 210 105
122 297 210 250 125
CASES
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "$wide_map"'
press 2
expect main'
expect_transcript 'box: "Print Map" "Prepare printer." [OK Cancel]' "Cancel in the fit question"
[ ! -e "$scratch/run/home/gazmor-map.pdf" ] || fail "Cancel in the fit question left a PDF"
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "${wide_map/resize 1000 500/resize 1400 780}"'
show 110
show 111
key Enter
answer OK'
expect_transcript "box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
110 = \"The map is 350.0 x 195.0 mm; the printable area of the page is 210.0 x 297.0 mm.\"
111 = \"$ways\"
$(printed_lines "$scratch/run/home/gazmor-map.pdf")" "a map too large either way"
measure_pdf "$scratch/run/home/gazmor-map.pdf" "Enter fits a map too large either way" 210 297 0 0 210 117 0.05 1200

# Printer Setup: what its dialog shows, the choice confirmed there is what
# the next Print uses (a file name without a directory lands in the home
# directory) and becomes the default printer, and Cancel keeps the
# settings as they were.
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "$map_160x80"'
menu "File" "Printer Setup"
expect dialog "Printer Setup"
show 400
show 100
show 200
show 300
show 500
set 100 "Letter (8.5 x 11 in)"
press 201
set 300 "setup.pdf"
press 1
menu "File" "Print"
answer OK
answer OK
menu "File" "Printer Setup"
show 100
show 201
set 100 "A3 (297 x 420 mm)"
press 200
set 300 "other.pdf"
press 2
menu "File" "Print"
answer OK
answer OK'
papers='"A4 (210 x 297 mm)", "Letter (8.5 x 11 in)", "A3 (297 x 420 mm)", "A5 (148 x 210 mm)", "Legal (8.5 x 14 in)", "Tabloid (11 x 17 in)", "A2 (420 x 594 mm)", "A1 (594 x 841 mm)", "A0 (841 x 1189 mm)", "A6 (105 x 148 mm)", "B4 (250 x 353 mm)", "B5 (176 x 250 mm)", "The map'"'"'s own size"'
expect_transcript '400 = [*"Gazmor PDF - writes a PDF file"]
100 = ['"$(sed 's/"A4 (/*"A4 (/' <<<"$papers")"']
200 = 1
300 = "~/gazmor-map.pdf"
500 = "The printing system does not answer: its printers cannot be listed."
'"$(pdf_lines "$scratch/run/home/setup.pdf")"'
100 = ['"$(sed 's/"Letter (/*"Letter (/' <<<"$papers")"']
201 = 1
'"$(pdf_lines "$scratch/run/home/setup.pdf")" "Printer Setup"
expect_pdf "$scratch/run/home/setup.pdf" 279.4 215.9 "Letter landscape from Printer Setup"
[ ! -e "$scratch/run/home/other.pdf" ] || fail "Printer Setup's Cancel kept its file"

# Printer Setup with no driver to ask does nothing and writes nothing.
while IFS='|' read -r what entry; do
  fresh_run "$entry"
  run_script "$map_160x80"'
menu "File" "Printer Setup"
expect main'
  expect_transcript "" "Printer Setup, $what"
  [ "$(cat "$scratch/run/config/gazmor/win.ini")" = "$(printf '%b' "$entry")" ] || fail "Printer Setup, $what: wrote win.ini"
done <<'CASES'
two parts|[windows]\ndevice=Gazmor PDF,PDF\n
empty entry|[windows]\ndevice=\n
unknown driver|[windows]\ndevice=Gazmor PDF,HPPCL,LPT1:\n
CASES

# Cancel in "Prepare printer." prints nothing.
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "$map_160x80"'
menu "File" "Print"
answer Cancel
expect main'
expect_transcript 'box: "Print Map" "Prepare printer." [OK Cancel]' "Cancel"
[ ! -e "$scratch/run/home/gazmor-map.pdf" ] || fail "Cancel left a PDF"

# While the page is produced "Printing Map" is up and the main window takes
# no input: a click on its File menu opens nothing. Then the job finishes
# and the main window has the input again.
fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
run_script "$map_160x80"'
menu "File" "Print"
print-pause 1
answer OK
expect dialog "Printing Map"
click 20 -10
answer OK
expect main
menustate "File"'
expect_transcript "$(pdf_lines "$scratch/run/home/gazmor-map.pdf")
File: New=on; Open...=on; Save=on; Save As...=on; Printer Setup...=on; Print=on; Exit=on" "printing"
expect_pdf "$scratch/run/home/gazmor-map.pdf" 210 297 "after a pause"

# Cancel, Escape and Enter in "Printing Map" cancel the job: no file, no
# "printed:", and the main window back.
while read -r pause action; do
  fresh_run "[windows]\ndevice=Gazmor PDF,PDF,FILE:\n"
  run_script "$map_160x80"'
menu "File" "Print"
print-pause '"$pause"'
answer OK
expect dialog "Printing Map"
'"$action"'
expect main'
  expect_transcript 'box: "Print Map" "Prepare printer." [OK Cancel]' "$action at poll $pause"
  [ ! -e "$scratch/run/home/gazmor-map.pdf" ] || fail "$action at poll $pause left a PDF"
done <<'CASES'
0 press 2
3 key Escape
5 key Enter
CASES

# Printers that cannot be activated: the error, nothing written, the main
# window usable again (a second Print asks again).
refused='box: "Print Map" "Prepare printer." [OK Cancel]
box: "Printer Error" "Could not activate printer" [OK]'
while IFS='|' read -r what entry; do
  fresh_run "$entry"
  run_script "$map_160x80"'
menu "File" "Print"
answer OK
answer OK
expect main
menu "File" "Print"
answer Cancel'
  expect_transcript "$refused"$'\nbox: "Print Map" "Prepare printer." [OK Cancel]' "$what"
  [ -z "$(ls -A "$scratch/run/home")" ] || fail "$what: left $(ls -A "$scratch/run/home")"
done <<'CASES'
two parts|[windows]\ndevice=Gazmor PDF,PDF\n
empty entry|[windows]\ndevice=\n
unknown driver|[windows]\ndevice=Gazmor PDF,HPPCL,LPT1:\n
unwritable directory|[windows]\ndevice=Gazmor PDF,PDF,FILE:\n[Gazmor PDF,FILE:]\nFile=/nonexistent/dir/map.pdf\n
CASES

echo "passed: PDF printing"
