"""Draws the promotion pictures of the maker's games for the local promotion server (data/promo):
a 512x512 poster and a 192x192 icon per game, each a construction site at dusk with the game's
machine in silhouette. Plain Python (zlib and struct only). Run it again after changing a recipe;
the PNG files are committed so a build needs no Python."""
import math
import os

from . import cli, png

IMAGES = os.path.join("promo", "orvelstudioads", "images")
OUTPUTS = cli.Outputs(makes=["promo/orvelstudioads/images/*.png"])


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[(0, 0, 0)] * size for _ in range(size)]

    # Shapes take coordinates in [0, 1], y down; 2x2 samples per pixel smooth the edges.
    def shape(self, inside, box, color, alpha=1.0):
        n = self.n
        x0, y0, x1, y1 = (max(0, int(box[0] * n) - 1), max(0, int(box[1] * n) - 1),
                          min(n, int(box[2] * n) + 2), min(n, int(box[3] * n) + 2))
        offs = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                hits = sum(1 for ox, oy in offs if inside((x + ox) / n, (y + oy) / n))
                if not hits:
                    continue
                a = alpha * hits / 4
                r, g, b = row[x]
                row[x] = (r + (color[0] - r) * a, g + (color[1] - g) * a, b + (color[2] - b) * a)

    def rect(self, x0, y0, x1, y1, color, alpha=1.0):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, (x0, y0, x1, y1), color, alpha)

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), color, alpha)

    def poly(self, pts, color, alpha=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                (xi, yi), (xj, yj) = pts[i], pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c

        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), color, alpha)

    def line(self, x0, y0, x1, y1, w, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * w / 2, dx / length * w / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def png(self, path):
        pixels = bytes(int(max(0, min(255, c))) for row in self.px for p in row for c in p)
        png.write(path, self.n, self.n, pixels, channels=3)
        print("wrote", os.path.relpath(path))


def backdrop(c, sky_top, sky_low, sun, ground):
    n = c.n
    for y in range(n):
        t = y / n
        col = tuple(sky_top[i] + (sky_low[i] - sky_top[i]) * min(1.0, t / 0.7) for i in range(3))
        c.px[y] = [col] * n
    c.circle(0.78, 0.3, 0.11, sun)
    c.circle(0.78, 0.3, 0.16, sun, 0.25)
    c.poly([(0, 0.62), (0.25, 0.5), (0.45, 0.6), (0.7, 0.48), (1, 0.6), (1, 1), (0, 1)], (ground[0] * 0.7, ground[1] * 0.7, ground[2] * 0.75))
    c.rect(0, 0.74, 1, 1, ground)
    for i in range(6):
        c.rect(0.05 + i * 0.17, 0.86, 0.13 + i * 0.17, 0.88, (240, 220, 120), 0.6)


def wheel(c, x, y, r):
    c.circle(x, y, r, (30, 30, 34))
    c.circle(x, y, r * 0.45, (150, 150, 150))


def tower_crane(c):
    backdrop(c, (40, 70, 140), (250, 170, 90), (255, 230, 150), (120, 100, 70))
    steel = (250, 196, 40)
    c.rect(0.30, 0.12, 0.36, 0.76, steel)
    for i in range(9):
        y = 0.14 + i * 0.068
        c.line(0.30, y, 0.36, y + 0.068, 0.008, (120, 90, 20))
    c.rect(0.08, 0.12, 0.92, 0.17, steel)
    c.rect(0.08, 0.17, 0.2, 0.23, (90, 90, 100))
    c.rect(0.36, 0.17, 0.45, 0.24, (230, 240, 250))
    c.line(0.75, 0.17, 0.75, 0.5, 0.006, (40, 40, 40))
    c.rect(0.71, 0.5, 0.79, 0.53, (60, 60, 60))
    c.rect(0.64, 0.53, 0.86, 0.62, (200, 60, 40))
    c.rect(0.5, 0.68, 0.62, 0.76, (160, 160, 170))


def dump_truck(c):
    backdrop(c, (20, 40, 90), (230, 120, 80), (255, 210, 140), (150, 110, 70))
    c.poly([(0.1, 0.42), (0.62, 0.42), (0.66, 0.66), (0.1, 0.66)], (235, 160, 30))
    c.poly([(0.14, 0.36), (0.6, 0.36), (0.56, 0.42), (0.18, 0.42)], (120, 80, 40))
    c.rect(0.64, 0.45, 0.88, 0.66, (220, 60, 40))
    c.rect(0.7, 0.48, 0.84, 0.56, (180, 220, 240))
    c.rect(0.08, 0.64, 0.9, 0.7, (40, 40, 44))
    for x in (0.2, 0.38, 0.78):
        wheel(c, x, 0.72, 0.075)


def forklift(c):
    backdrop(c, (60, 90, 150), (200, 200, 210), (255, 250, 220), (90, 95, 100))
    for i, x in enumerate((0.08, 0.2)):
        c.rect(x, 0.5 - i * 0.02, x + 0.11, 0.74, (170, 120, 60))
        c.rect(x, 0.6, x + 0.11, 0.62, (120, 80, 40))
    c.rect(0.68, 0.2, 0.71, 0.74, (60, 60, 60))
    c.rect(0.42, 0.44, 0.68, 0.7, (250, 200, 30))
    c.rect(0.46, 0.3, 0.62, 0.44, (40, 40, 40), 0.0)
    c.line(0.46, 0.44, 0.5, 0.28, 0.012, (40, 40, 40))
    c.line(0.62, 0.44, 0.62, 0.28, 0.012, (40, 40, 40))
    c.rect(0.46, 0.27, 0.64, 0.3, (40, 40, 40))
    c.rect(0.71, 0.6, 0.92, 0.62, (80, 80, 80))
    c.rect(0.73, 0.48, 0.9, 0.6, (170, 120, 60))
    wheel(c, 0.48, 0.72, 0.06)
    wheel(c, 0.64, 0.72, 0.06)


def road_roller(c):
    backdrop(c, (30, 60, 120), (240, 190, 120), (255, 240, 170), (70, 70, 76))
    c.rect(0, 0.74, 1, 0.8, (40, 40, 44))
    c.circle(0.26, 0.62, 0.14, (90, 90, 96))
    c.circle(0.26, 0.62, 0.1, (140, 140, 150))
    c.rect(0.2, 0.4, 0.72, 0.56, (250, 190, 20))
    c.rect(0.52, 0.24, 0.7, 0.4, (40, 40, 44))
    c.rect(0.55, 0.27, 0.67, 0.37, (170, 210, 240))
    wheel(c, 0.68, 0.64, 0.1)


def excavator(c):
    backdrop(c, (40, 60, 120), (250, 160, 70), (255, 220, 140), (130, 95, 60))
    c.rect(0.16, 0.62, 0.62, 0.72, (40, 40, 44))
    for x in (0.22, 0.32, 0.42, 0.52):
        c.circle(x, 0.67, 0.035, (90, 90, 96))
    c.rect(0.18, 0.46, 0.58, 0.62, (250, 190, 20))
    c.rect(0.2, 0.32, 0.36, 0.46, (40, 40, 44))
    c.rect(0.22, 0.34, 0.34, 0.44, (170, 210, 240))
    c.line(0.5, 0.5, 0.72, 0.22, 0.06, (250, 190, 20))
    c.line(0.72, 0.22, 0.86, 0.5, 0.045, (250, 190, 20))
    c.poly([(0.8, 0.5), (0.93, 0.5), (0.9, 0.62), (0.82, 0.6)], (60, 60, 64))
    c.poly([(0.66, 0.72), (0.98, 0.72), (0.9, 0.64), (0.74, 0.64)], (150, 110, 70))


GAMES = [("tower_crane", tower_crane), ("dump_truck", dump_truck), ("harbour_forklift", forklift),
         ("road_roller", road_roller), ("groundworks", excavator)]


def generate(data):
    for name, draw in GAMES:
        for size, suffix in ((512, "512"), (192, "icon")):
            c = Canvas(size)
            draw(c)
            c.png(os.path.join(data, IMAGES, f"{name}_{suffix}.png"))


if __name__ == "__main__":
    cli.main("promo_images", OUTPUTS, generate, __doc__)
