# A metafile of text lines in three faces and a frame, in device units:
# no window records and no placeable header, as text samples come.
import struct, sys
recs = []
def rec(fn, payload): recs.append(struct.pack('<IH', 3 + len(payload) // 2, fn) + payload)
def words(*ws): return b''.join(struct.pack('<h', w) for w in ws)
def font(height, face, pitch_family):
    name = face.encode().ljust(32, b'\0')
    rec(0x02FB, words(height, 0, 0, 0, 400) + bytes([0, 0, 0, 0, 0, 0, 0, pitch_family]) + name)
rec(0x041B, words(180, 420, 10, 20))              # Rectangle (bottom, right, top, left): the stock pen and brush
slot = 0
for face, pf, y in (('Arial', 0x22, 40), ('Times New Roman', 0x12, 90), ('Courier New', 0x31, 140)):
    font(-32, face, pf)
    rec(0x012D, words(slot))                      # SelectObject
    text = (face + ' sample').encode()
    rec(0x0521, words(len(text)) + text.ljust((len(text) + 1) // 2 * 2, b'\0') + words(y, 40))
    slot += 1
rec(0, b'')
body = b''.join(recs)
header = struct.pack('<HHHIHIH', 1, 9, 0x300, (18 + len(body)) // 2, slot,
                     max(len(r) // 2 for r in recs), 0)
sys.stdout.buffer.write(header + body)
