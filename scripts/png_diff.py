#!/usr/bin/env python3
"""Per-pixel difference of two PNG screenshots (8-bit RGB or RGBA, not interlaced).

usage: png_diff.py A.png B.png [--out diff.ppm]
Prints the count of differing pixels, the largest channel difference and the bounding box of
the differences; exit code 0 when identical, 1 when they differ, 2 on unreadable input.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, w = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced PNGs")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if w is None:
        raise ValueError(f"{path}: no header")
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    rgb = bytearray()
    for line in rows:
        for x in range(w):
            rgb += line[x * bpp:x * bpp + 3]
    return w, h, bytes(rgb)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    try:
        wa, ha, a = read_png(argv[1])
        wb, hb, b = read_png(argv[2])
    except (OSError, ValueError, zlib.error) as e:
        print(f"png_diff: {e}")
        return 2
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} vs {wb}x{hb}")
        return 1
    count, worst, box = 0, 0, None
    out = bytearray(wa * ha * 3)
    for i in range(wa * ha):
        d = max(abs(a[3 * i + k] - b[3 * i + k]) for k in range(3))
        if d:
            count += 1
            worst = max(worst, d)
            x, y = i % wa, i // wa
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
            out[3 * i:3 * i + 3] = bytes((255, min(255, 40 * d), 0))
        else:
            g = a[3 * i + 1] // 4
            out[3 * i:3 * i + 3] = bytes((g, g, g))
    print(f"{count} of {wa * ha} pixels differ; largest channel difference {worst}; box {box}")
    if "--out" in argv:
        with open(argv[argv.index("--out") + 1], "wb") as f:
            f.write(b"P6 %d %d 255\n" % (wa, ha) + bytes(out))
    return 0 if count == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
