#!/usr/bin/env python3
"""Paints the pictures of the bundled in-app messages (content/in_app/*.png) from simple shapes.

Run from the repository root: scripts/paint_message_pictures.py. Pure Python, no image library: shapes
are filled on a supersampled grid and averaged down, then written as PNG with zlib.
"""
import math
import struct
import zlib
from pathlib import Path

W, H, SS = 540, 300, 3


def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Picture:
    def __init__(self, top, bottom):
        self.w, self.h = W * SS, H * SS
        a, b = hex_color(top), hex_color(bottom)
        self.px = []
        for y in range(self.h):
            t = y / (self.h - 1)
            row = tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))
            self.px.append([row] * self.w)

    def fill(self, inside, box, color, alpha=1.0):
        x0, y0, x1, y1 = (max(0, int(box[0] * SS)), max(0, int(box[1] * SS)),
                          min(self.w, int(math.ceil(box[2] * SS)) + 1), min(self.h, int(math.ceil(box[3] * SS)) + 1))
        c = hex_color(color)
        for y in range(y0, y1):
            fy = (y + 0.5) / SS
            row = self.px[y]
            for x in range(x0, x1):
                if inside((x + 0.5) / SS, fy):
                    if alpha >= 1:
                        row[x] = c
                    else:
                        p = row[x]
                        row[x] = tuple(round(p[i] + (c[i] - p[i]) * alpha) for i in range(3))

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), color, alpha)

    def ellipse(self, cx, cy, rx, ry, color, alpha=1.0):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, (cx - rx, cy - ry, cx + rx, cy + ry),
                  color, alpha)

    def rounded(self, x, y, w, h, r, color, alpha=1.0, angle=0.0):
        cx, cy = x + w / 2, y + h / 2
        ca, sa = math.cos(-angle), math.sin(-angle)

        def inside(px, py):
            dx, dy = px - cx, py - cy
            lx, ly = dx * ca - dy * sa, dx * sa + dy * ca
            qx, qy = abs(lx) - (w / 2 - r), abs(ly) - (h / 2 - r)
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= r

        reach = math.hypot(w, h) / 2 + 1
        self.fill(inside, (cx - reach, cy - reach, cx + reach, cy + reach), color, alpha)

    def polygon(self, points, color, alpha=1.0):
        xs, ys = [p[0] for p in points], [p[1] for p in points]

        def inside(px, py):
            hit = False
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[i - 1]
                if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                    hit = not hit
            return hit

        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), color, alpha)

    def die(self, cx, cy, size, face, angle, body="#FFFFFF", pip="#2B2A33"):
        self.rounded(cx - size / 2 + 4, cy - size / 2 + 7, size, size, size * 0.22, "#000000", 0.18, angle)
        self.rounded(cx - size / 2, cy - size / 2, size, size, size * 0.22, body, 1.0, angle)
        spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
                 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
                 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[face]
        ca, sa = math.cos(angle), math.sin(angle)
        for sx, sy in spots:
            ox, oy = sx * size * 0.27, sy * size * 0.27
            self.circle(cx + ox * ca - oy * sa, cy + ox * sa + oy * ca, size * 0.09, pip)

    def heart(self, cx, cy, s, color):
        self.circle(cx - s * 0.25, cy - s * 0.1, s * 0.27, color)
        self.circle(cx + s * 0.25, cy - s * 0.1, s * 0.27, color)
        self.polygon([(cx - s * 0.5, cy), (cx + s * 0.5, cy), (cx, cy + s * 0.55)], color)
        self.polygon([(cx - s * 0.51, cy - 0.05 * s), (cx + s * 0.51, cy - 0.05 * s), (cx, cy + s * 0.5)], color)

    def star(self, cx, cy, r, color, alpha=1.0):
        points = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(points, color, alpha)

    def save(self, path):
        raw = bytearray()
        for y in range(H):
            raw.append(0)
            rows = self.px[y * SS:(y + 1) * SS]
            for x in range(W):
                acc = [0, 0, 0]
                for row in rows:
                    for p in row[x * SS:(x + 1) * SS]:
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                n = SS * SS
                raw += bytes((acc[0] // n, acc[1] // n, acc[2] // n))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        Path(path).write_bytes(png)


def welcome(path):
    p = Picture("#8FD3FF", "#FFE9B8")
    p.circle(450, 70, 40, "#FFF3B0")
    p.circle(450, 70, 30, "#FFD84D")
    for cx, cy, rx, ry in ((90, 60, 50, 18), (130, 50, 40, 20), (300, 40, 45, 15), (330, 48, 35, 14)):
        p.ellipse(cx, cy, rx, ry, "#FFFFFF", 0.9)
    p.ellipse(120, 330, 260, 120, "#7CCB6B")
    p.ellipse(430, 340, 260, 130, "#5DBB63")
    p.ellipse(270, 360, 330, 110, "#4FA957")
    p.die(150, 175, 78, 5, -0.25)
    p.die(270, 160, 92, 6, 0.1, body="#FFC53D")
    p.die(390, 180, 78, 3, 0.3)
    p.heart(270, 255, 60, "#E5534B")
    for cx, cy, r in ((60, 140, 12), (480, 150, 14), (210, 95, 9), (350, 90, 10), (95, 230, 8), (460, 240, 9)):
        p.star(cx, cy, r, "#FFFFFF", 0.95)
    p.save(path)


def daily_race(path):
    p = Picture("#5B8DEF", "#B9D6FF")
    for i in range(9):
        p.rounded(-20 + i * 70, 228, 36, 10, 3, "#FFFFFF", 0.8)
    p.rounded(-10, 200, 560, 110, 0, "#3F6FD1", 0.55)
    for i in range(10):
        for j in range(2):
            color = "#2B2A33" if (i + j) % 2 == 0 else "#FFFFFF"
            p.rounded(470 + j * 14, 150 + i * 14, 14, 14, 0, color)
    p.rounded(466, 140, 6, 170, 2, "#2B2A33")
    # trophy
    p.ellipse(270, 95, 70, 62, "#FFC53D")
    p.rounded(200, 40, 140, 40, 10, "#FFC53D")
    p.ellipse(270, 95, 48, 42, "#FFD978")
    p.circle(195, 85, 26, "#FFC53D")
    p.circle(195, 85, 14, "#B9D6FF")
    p.circle(345, 85, 26, "#FFC53D")
    p.circle(345, 85, 14, "#B9D6FF")
    p.rounded(258, 150, 24, 40, 6, "#D9931A")
    p.rounded(225, 185, 90, 26, 8, "#D9931A")
    p.star(270, 95, 26, "#FFFFFF")
    p.die(110, 250, 70, 4, -0.3)
    p.die(200, 262, 58, 2, 0.25, body="#FFC53D")
    p.heart(380, 255, 44, "#E5534B")
    for cx, cy, r in ((80, 60, 12), (440, 50, 14), (400, 130, 8), (130, 150, 9)):
        p.star(cx, cy, r, "#FFFFFF", 0.9)
    p.save(path)


if __name__ == "__main__":
    out = Path("content/in_app")
    out.mkdir(parents=True, exist_ok=True)
    welcome(out / "welcome_v1.png")
    daily_race(out / "daily_race_v1.png")
