#!/usr/bin/env python3
"""Compares two folders of PNG pictures pixel by pixel (the game's screenshots before and after a
change to its drawing): for every picture of the same name, the largest difference of one channel and
how many pixels differ at all, and how many by more than one level. Only the standard library: the
game writes 8-bit RGB or RGBA pictures, not interlaced.

  scripts/compare-pictures.py BEFORE_DIR AFTER_DIR [--tolerance 1]

Exits with 1 when a picture is missing on one side, differs in size, or differs anywhere by more than
--tolerance levels."""
import argparse
import pathlib
import struct
import sys
import zlib


def png_stream(path):
    """The picture's header and its decompressed rows (still filtered)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour)
            if depth != 8 or channels is None or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures, not interlaced")
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    return (width, height, channels), zlib.decompress(b"".join(idat))


def unfilter(header, raw):
    width, height, channels = header
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                corner = previous[i - channels] if i >= channels else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(a, b):
    """(largest channel difference, pixels differing, pixels differing by more than one level)."""
    wa, ha, ca, rows_a = a
    wb, hb, cb, rows_b = b
    if (wa, ha) != (wb, hb):
        return None
    largest = differing = beyond_one = 0
    for ra, rb in zip(rows_a, rows_b):
        if ra == rb and ca == cb:
            continue
        for x in range(wa):
            pa, pb = ra[x * ca:x * ca + 3], rb[x * cb:x * cb + 3]  # colour only
            if pa == pb:
                continue
            d = max(abs(p - q) for p, q in zip(pa, pb))
            largest = max(largest, d)
            differing += 1
            beyond_one += d > 1
    return largest, differing, beyond_one


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--tolerance", type=int, default=1)
    args = ap.parse_args()
    before, after = pathlib.Path(args.before), pathlib.Path(args.after)
    names = sorted({p.relative_to(before) for p in before.rglob("*.png")} |
                   {p.relative_to(after) for p in after.rglob("*.png")})
    bad = 0
    total_differing = 0
    print(f"{'picture':60} {'max':>4} {'differing':>10} {'>1':>8}")
    for name in names:
        pa, pb = before / name, after / name
        if not pa.exists() or not pb.exists():
            print(f"{str(name):60} only in {'after' if not pa.exists() else 'before'}")
            bad += 1
            continue
        (ha, raw_a), (hb, raw_b) = png_stream(pa), png_stream(pb)
        # The same rows filtered the same way are the same picture (the encoder picks filters by content).
        result = (0, 0, 0) if ha == hb and raw_a == raw_b else compare(unfilter(ha, raw_a), unfilter(hb, raw_b))
        if result is None:
            print(f"{str(name):60} sizes differ")
            bad += 1
            continue
        largest, differing, beyond_one = result
        total_differing += differing
        bad += largest > args.tolerance
        print(f"{str(name):60} {largest:4} {differing:10} {beyond_one:8}")
    print(f"{len(names)} pictures, {total_differing} pixels differing in all, {bad} beyond the tolerance")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
