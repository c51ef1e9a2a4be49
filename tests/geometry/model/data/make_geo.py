#!/usr/bin/env python3
# Writes the golden .geo files of the geometry file tests. Every field is
# placed at its column by hand (columns count from 1); lines end in CR LF
# unless a file is about bare line feeds.
import os

def rec(*fields):
    line = ""
    for col, text in fields:
        assert len(line) < col, (line, col, text)
        line += " " * (col - 1 - len(line)) + text
    return line

def write(name, lines, end=b"\r\n"):
    with open(os.path.join(os.path.dirname(__file__), name), "wb") as f:
        for l in lines:
            f.write(l.encode("cp1252") + end)

circle = rec((1, " 1"), (15, " 1.5"), (43, "2"), (71, "-3"), (99, "Circle"))
line = rec((1, " 2"), (15, " 0"), (43, " 0"), (71, " 1"), (99, " 1"), (127, "Line"))
point = rec((1, " 3"), (15, " 2.6"), (43, " .3"), (71, "Point"))
mm_circle = rec((1, " 4"), (15, " 25.4"), (43, " 50.8"), (71, "-76.2"), (99, "Circle"))

# A drawing in inches as Save As writes it, and the same in millimetres.
write("drawing_inches.geo", ["I", circle, line, point])
write("drawing_mm.geo", ["M", mm_circle, point])
# Unit lines anywhere, bare line feeds, an empty and an unknown line kept.
write("mixed_units_lf.geo", ["M", mm_circle, "", "I", line, "no entity here", "i", point], end=b"\n")
# Thirteen circles: one more than the drawing holds.
write("thirteen_circles.geo",
      ["I"] + [rec((1, " %d" % n), (15, " 1"), (43, " 0"), (71, " 0"), (99, "Circle")) for n in range(1, 14)])
# A circle whose diameter is no number.
write("bad_diameter.geo", ["I", circle, rec((1, " 2"), (15, " 1.5x"), (43, " 0"), (71, " 0"), (99, "Circle"))])
# A point beyond the range of numbers.
write("out_of_range.geo", ["I", circle, rec((1, " 2"), (15, " 1E999"), (43, " 0"), (71, "Point"))])
