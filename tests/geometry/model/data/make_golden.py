#!/usr/bin/env python3
# Writes the golden geometry.dat files of the model tests. Every field is
# placed at its column by hand (columns count from 1), independently of the
# program's print-list code; lines end in CR LF.
import os

def rec(*fields):
    line = ""
    for col, text in fields:
        assert len(line) < col, (line, col, text)
        line += " " * (col - 1 - len(line)) + text
    return line

def write(name, lines):
    with open(os.path.join(os.path.dirname(__file__), name), "wb") as f:
        for l in lines:
            f.write(l.encode("cp1252") + b"\r\n")

# Layout cases: a typed circle, computed lines with long and short last values,
# a point whose Y has 14 characters, a circle tangent whose kind word moves on.
write("layout.dat", [
    rec((1, " 1"), (15, " 1.5"), (43, "2"), (71, "-3"), (99, "Circle")),
    rec((1, " 7"), (15, " 1"), (43, " 2"), (71, " 3"), (99, " .333333333333333"), (141, "Line")),
    rec((1, " 8"), (15, "0"), (43, "0"), (71, "1"), (99, "-1.2345678901"), (127, "Line")),
    rec((1, " 123"), (15, " 5"), (43, " 1.23456789012"), (85, "Point")),
    rec((1, " 124"), (15, " 1"), (43, " 2"), (71, "-.707106781186548"), (113, "Circle Tangent"),
        (141, " 1 " + " , " + " 2 " + " " * 15 + "/" + " 1" + "\\" + " 0"), (197, "# 1$ 0^ 2&-.5")),
])

# Two circles and one line, for the load.
write("twocircles.dat", [
    rec((1, " 1"), (15, " 2"), (43, "1"), (71, "1"), (99, "Circle")),
    rec((1, " 2"), (15, " 3"), (43, "-1.5"), (71, "2"), (99, "Circle")),
    rec((1, " 3"), (15, "0"), (43, "0"), (71, "4"), (99, "1"), (127, "Line")),
])

# Tangency references: lines 1 and 2, point 3, circle 4, a line tangent from
# point 3 to circle 4 (typed numbers) and a circle tangent to lines 1 and 2.
item = " 1 " + " , " + " 2 " + " " * 15 + "/" + " 0" + "\\" + " 0"  # 30 characters
lt_front = [(1, " 5"), (15, " 1"), (43, " 2"), (71, " 3"), (99, " 4")]
ct_front = [(1, " 6"), (15, " 1"), (43, " 1.5"), (71, "-.5")]
plain = [
    rec((1, " 1"), (15, "0"), (43, "0"), (71, "4"), (99, "0"), (127, "Line")),
    rec((1, " 2"), (15, "0"), (43, "0"), (71, "3"), (99, "3"), (127, "Line")),
    rec((1, " 3"), (15, "5"), (43, "5"), (71, "Point")),
    rec((1, " 4"), (15, " 2"), (43, "0"), (71, "0"), (99, "Circle")),
]
lt = rec(*lt_front, (127, "Line Tangent"), (141, "3"), (155, "4"))
ct = rec(*ct_front, (99, "Circle Tangent"), (127, item), (183, "# 1$ 0^ .5& .5"))
write("tangents.dat", plain + [lt, ct])
# Point 3 deleted: the line tangent keeps " ," and its second number.
write("tangents_without3.dat", [plain[0], plain[1], plain[3],
    rec(*lt_front, (127, "Line Tangent"), (141, " , 4 ")), ct])
# Circle 4 deleted: the first number, then " ,".
write("tangents_without4.dat", [plain[0], plain[1], plain[2],
    rec(*lt_front, (127, "Line Tangent"), (141, " 3  ,")), ct])
# Then point 3 as well: the record is cut after "Line".
write("tangents_without3and4.dat", [plain[0], plain[1], rec(*lt_front, (127, "Line")), ct])
# Line 2 deleted: the circle tangent names line 1 and keeps the first tangent point.
write("tangents_without2.dat", [plain[0], plain[2], plain[3], lt,
    rec(*ct_front, (99, "Circle Tangent"), (127, " 1  ,"), (155, "# 1$ 0"))])
# Line 1 deleted: " ," and line 2, with the second tangent point.
write("tangents_without1.dat", [plain[1], plain[2], plain[3], lt,
    rec(*ct_front, (99, "Circle Tangent"), (127, " , 2 "), (155, "^ .5& .5"))])
# Both lines deleted: cut after "Circle".
write("tangents_without1and2.dat", [plain[2], plain[3], lt, rec(*ct_front, (99, "Circle"))])

# The tangency drawing converted to millimetres: values times 25.4 as number
# text, each tail (kind word onwards) copied from its column, the circle
# tangent's positions with their text changed in place: the meeting point
# 0, 0 stays " 0", the tangent points (1, 0) and (.5, .5) become (25.4, 0)
# and (12.7, 12.7).
tail = lambda line, col: line[col - 1:]
assert tail(ct, 99).endswith("# 1$ 0^ .5& .5")
mm = [
    rec((1, " 1"), (15, " 0"), (43, " 0"), (71, " 101.6"), (99, " 0"), (127, "Line")),
    rec((1, " 2"), (15, " 0"), (43, " 0"), (71, " 76.2"), (99, " 76.2"), (127, "Line")),
    rec((1, " 3"), (15, " 127"), (43, " 127"), (71, "Point")),
    rec((1, " 4"), (15, " 50.8"), (43, " 0"), (71, " 0"), (99, "Circle")),
    rec((1, " 5"), (15, " 25.4"), (43, " 50.8"), (71, " 76.2"), (99, " 101.6"), (127, tail(lt, 127))),
    rec((1, " 6"), (15, " 25.4"), (43, " 38.1"), (71, "-12.7"), (99, tail(ct, 99)[:-len("# 1$ 0^ .5& .5")]),
        (183, "# 25.4$ 0^ 12.7& 12.7")),
]
write("tangents_mm.dat", mm)
# And back to inches: the typed values come back as number text.
back = [
    rec((1, " 1"), (15, " 0"), (43, " 0"), (71, " 4"), (99, " 0"), (127, "Line")),
    rec((1, " 2"), (15, " 0"), (43, " 0"), (71, " 3"), (99, " 3"), (127, "Line")),
    rec((1, " 3"), (15, " 5"), (43, " 5"), (71, "Point")),
    rec((1, " 4"), (15, " 2"), (43, " 0"), (71, " 0"), (99, "Circle")),
]
write("tangents_inches.dat", back + [lt, ct])
# The same drawing without its circle tangent, there and back: no tail holds a position.
write("plain.dat", plain + [lt])
write("plain_mm.dat", mm[:5])
write("plain_inches.dat", back + [lt])

# The .geo files of the geometry file tests: the unit line "I" or "M", then the
# records; one file has bare line feeds.
circle = rec((1, " 1"), (15, " 1.5"), (43, "2"), (71, "-3"), (99, "Circle"))
line = rec((1, " 2"), (15, " 0"), (43, " 0"), (71, " 1"), (99, " 1"), (127, "Line"))
point = rec((1, " 3"), (15, " 2.6"), (43, " .3"), (71, "Point"))
mm_circle = rec((1, " 4"), (15, " 25.4"), (43, " 50.8"), (71, "-76.2"), (99, "Circle"))

# A drawing in inches as Save As writes it, and the same in millimetres.
write("drawing_inches.geo", ["I", circle, line, point])
write("drawing_mm.geo", ["M", mm_circle, point])
# Unit lines anywhere, bare line feeds, an empty line kept.
with open(os.path.join(os.path.dirname(__file__), "mixed_units_lf.geo"), "wb") as f:
    f.write(b"".join(l.encode("cp1252") + b"\n" for l in ["M", mm_circle, "", "I", line, point]))
# A drawing whose last record was cut short inside its values, with no line end.
with open(os.path.join(os.path.dirname(__file__), "cut_short.geo"), "wb") as f:
    f.write(b"".join(l.encode("cp1252") + b"\r\n" for l in ["I", circle, line]) + point[:30].encode("cp1252"))
# Bytes that are no drawing: every byte value once, so no line holds a record.
with open(os.path.join(os.path.dirname(__file__), "not_a_drawing.geo"), "wb") as f:
    f.write(bytes(range(256)))
# Thirteen circles: one more than the drawing holds.
write("thirteen_circles.geo",
      ["I"] + [rec((1, " %d" % n), (15, " 1"), (43, " 0"), (71, " 0"), (99, "Circle")) for n in range(1, 14)])
# A circle whose diameter is no number.
write("bad_diameter.geo", ["I", circle, rec((1, " 2"), (15, " 1.5x"), (43, " 0"), (71, " 0"), (99, "Circle"))])
# A point beyond the range of numbers.
write("out_of_range.geo", ["I", circle, rec((1, " 2"), (15, " 1E999"), (43, " 0"), (71, "Point"))])
