#!/usr/bin/env python3
"""Draws the program icon (resources/tovrel.ico): a dark screen whose top edge
is lit, with a small menu hanging from it. Sizes 16 and 32, 32-bit colour."""
import struct
import sys


def pixel(x, y, n):
    s = n / 32.0
    def inside(x0, y0, x1, y1):
        return x0 * s <= x < x1 * s and y0 * s <= y < y1 * s
    if not inside(1, 3, 31, 29):
        return (0, 0, 0, 0)
    if inside(1, 3, 31, 6):
        return (255, 200, 40, 255)           # the lit edge
    if inside(9, 6, 23, 24):
        if inside(10, 7, 22, 23) and int((y / s - 8)) % 4 == 3:
            return (180, 180, 180, 255)      # menu lines
        return (245, 245, 245, 255)          # the menu
    return (40, 48, 70, 255)                 # the screen


def image(n):
    rows = []
    for y in range(n - 1, -1, -1):           # bottom-up
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            rows.append(struct.pack("BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((n + 31) // 32) * 4
    mask = b"\0" * (mask_row * n)
    header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def main(path):
    sizes = [16, 32]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/tovrel.ico")
