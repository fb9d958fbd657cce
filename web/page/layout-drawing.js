// The bolt layout on a canvas, with the desktop drawing's geometry
// (ui/drawing/bolt_layout_drawing.cpp): every dot, ring and arm lands on the
// same pixel as there, for a canvas of the same size; the labels are canvas
// text. Drawing coordinates have their origin at the bottom-left and y upward;
// (x, y) is the canvas pixel (x, height - y). A run's results are drawn over
// it as the core plans them (vemo.resultsView): the rings in their bolts'
// colours on the scale, the forces, the legend, the centroid and the axis.
'use strict';

const VemoLayout = (() => {
  const kBackground = '#ffffff';
  const kMarkGreen = '#00ff00';
  const kArmBlack = '#000000';
  const kMargin = 50; // per side; it only shrinks the scale
  const kArmLength = 10;
  const kLabelOffset = 8; // the label starts this far right of the bolt
  const kRingRadius = 3.0;
  const kRingSteps = 360; // one dot per whole degree
  const kHaloRadius = 8.0;
  const kLabelFont = '12px "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif';
  // The results' small font, as the desktop's (10 pixels, bold for the governing force).
  const resultsFont = (bold) => `${bold ? 'bold ' : ''}10px "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif`;

  // Truncation toward zero, saturated to 32 bits, 0 for what is not finite:
  // what IntFromFixed3 gives the desktop drawing.
  function truncate(x) {
    if (!Number.isFinite(x)) return 0;
    return Math.min(Math.max(Math.trunc(x), -2147483648), 2147483647);
  }

  const ring = Array.from({ length: kRingSteps }, (_, a) => {
    const radians = (a * Math.PI) / 180.0;
    return { dx: kRingRadius * Math.sin(radians), dy: kRingRadius * Math.cos(radians) };
  });

  function surface(canvas) {
    const context = canvas.getContext('2d');
    const width = canvas.width;
    const height = canvas.height;
    let colour = null;
    return {
      width,
      height,
      plot(x, y, fill) {
        const row = height - y;
        if (x < 0 || row < 0 || x >= width || row >= height) return;
        if (colour !== fill) context.fillStyle = colour = fill;
        context.fillRect(x, row, 1, 1);
      },
      // Surface pixels (rows down from the top), as the results are planned.
      pixel(x, row, fill) {
        if (x < 0 || row < 0 || x >= width || row >= height) return;
        if (colour !== fill) context.fillStyle = colour = fill;
        context.fillRect(x, row, 1, 1);
      },
      text(x, row, label, fill = kArmBlack, font = kLabelFont) {
        context.font = font;
        context.textBaseline = 'top';
        context.fillStyle = colour = fill;
        context.fillText(label, x, row);
      },
      // Where a text stands, [x, y, w, h], its top-left at (x, row), ascent high.
      textBox(x, row, label, font = kLabelFont) {
        context.font = font;
        const metrics = context.measureText(label);
        return [x, row, Math.round(metrics.width), Math.round(metrics.fontBoundingBoxAscent)];
      },
      // What the core needs of the results' font to plan the texts.
      resultsMetrics(taken) {
        const lineHeight = (bold) => {
          context.font = resultsFont(bold);
          const metrics = context.measureText('0');
          return Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
        };
        return {
          lineHeight: lineHeight(false),
          boldLineHeight: lineHeight(true),
          measure: (text, bold) => {
            context.font = resultsFont(bold);
            return Math.round(context.measureText(text).width);
          },
          taken,
        };
      },
      clear() {
        context.fillStyle = colour = kBackground;
        context.fillRect(0, 0, width, height);
      },
    };
  }

  function dot(s, x, y, colour = kMarkGreen) {
    s.plot(x, y, colour);
    for (let dx = -1; dx <= 1; ++dx) {
      for (let dy = -1; dy <= 1; ++dy) s.plot(x + dx, y - dy, colour);
    }
  }

  // One pixel per column, then one per row; the end with the larger
  // coordinate is left out of each pass. Only columns and rows on the canvas
  // are visited, which changes no pixel.
  function line(s, x1, y1, x2, y2) {
    if (x1 !== x2) {
      const rightward = x2 >= x1;
      const fromX = rightward ? x1 : x2;
      const fromY = rightward ? y1 : y2;
      const lastX = Math.min((rightward ? x2 : x1) - 1, s.width - 1);
      const slope = (y2 - y1) / (x2 - x1);
      for (let x = Math.max(fromX, 0); x <= lastX; ++x) s.plot(x, truncate(slope * (x - fromX) + fromY), kArmBlack);
    }
    if (y1 !== y2) {
      const upward = y2 >= y1;
      const fromX = upward ? x1 : x2;
      const fromY = upward ? y1 : y2;
      const lastY = Math.min((upward ? y2 : y1) - 1, s.height);
      const slope = (x2 - x1) / (y2 - y1);
      for (let y = Math.max(fromY, 1); y <= lastY; ++y) s.plot(truncate(fromX + slope * (y - fromY)), y, kArmBlack);
    }
  }

  function drawRing(s, x, y, colour) {
    let lastX = 0;
    let lastY = 0;
    ring.forEach(({ dx, dy }, a) => {
      const cx = Math.trunc(x + dx);
      const cy = Math.trunc(y + dy);
      if (a > 0 && cx === lastX && cy === lastY) return; // the same pixels again
      dot(s, cx, cy, colour);
      lastX = cx;
      lastY = cy;
    });
  }

  // The governing bolt's halo: a ring two pixels wide well outside the
  // mark's own, so that the bolt stands out among the green marks of a
  // dense group.
  function halo(s, x, y, colour) {
    for (const radius of [kHaloRadius, kHaloRadius + 1.0]) {
      for (let a = 0; a < kRingSteps; ++a) {
        const radians = (a * Math.PI) / 180.0;
        s.plot(Math.trunc(x + radius * Math.sin(radians)), Math.trunc(y + radius * Math.cos(radians)), colour);
      }
    }
  }

  function mark(s, x, y, label, ringColour = kMarkGreen) {
    dot(s, x, y);
    line(s, x, y, x, y + kArmLength);
    line(s, x, y, x, y - kArmLength);
    line(s, x, y, x + kArmLength, y);
    line(s, x, y, x - kArmLength, y);
    s.text(x + kLabelOffset, s.height - y, label);
    drawRing(s, x, y, ringColour);
  }

  // The results over the layout, item by item as planned, in surface pixels.
  function overlay(s, items) {
    for (const item of items) {
      if (item.kind === 'text') {
        s.text(item.x, item.y, item.text, item.colour, resultsFont(item.bold));
      } else if (item.kind === 'bar') {
        item.columns.forEach((fill, i) => {
          for (let row = 0; row < item.height; ++row) s.pixel(item.x + i, item.y + row, fill);
        });
      } else if (item.kind === 'dashes') {
        for (let x = 0; x < s.width; ++x) {
          if (x % (item.dash + item.gap) < item.dash) s.pixel(x, item.y, item.colour);
        }
      } else if (item.kind === 'line') {
        for (let i = 0; i < item.pixels.length; i += 2) s.pixel(item.pixels[i], item.pixels[i + 1], item.colour);
      } else if (item.kind === 'cross') {
        for (let d = -item.reach; d <= item.reach; ++d) {
          for (let w = 0; w <= 1; ++w) {
            s.pixel(item.x + d + w, item.y + d, item.colour);
            s.pixel(item.x + d + w, item.y - d, item.colour);
          }
        }
      }
    }
  }

  // A zero span leaves that axis unbounded, so the other axis sets the scale.
  const axisScale = (room, span) => (span > 0 ? room / span : Infinity);

  // Clears the canvas and draws the bolts ([{x, y}] in mm, table order)
  // scaled and centred; labels(i) is the text of bolt i's label. One bolt,
  // which has no extent to scale, stands in the middle; bolts that all
  // coincide are one mark in the middle labelled "1~n". With a marked bolt
  // ({ bolt: its index, colour }: the governing bolt of a run), its ring (on
  // the one mark: the ring) takes the colour, and a halo in the same colour
  // surrounds it; a mark of a bolt not in the table changes nothing. With
  // results (a function from the font's metrics to vemo.resultsView for
  // this canvas), every ring takes its bolt's colour on the scale, the
  // governing bolt has its halo in the results' colour (red when the check
  // fails, else black), and the results are written over the layout.
  function draw(canvas, points, labels, marked = null, results = null) {
    const s = surface(canvas);
    s.clear();
    const count = points.length;
    if (count === 0) return;
    const valid = (m) => m !== null && m.bolt >= 0 && m.bolt < count;
    // A view of other bolts than these (none should come) is not drawn.
    const viewOf = (taken) => {
      const view = results ? results(s.resultsMetrics(taken)) : null;
      return view && view.bolts.length === count ? view : null;
    };
    // With results every ring takes its colour on the scale and the halo
    // the results' own colour (vemo.resultsView); else the mark's.
    const haloOf = (view) => {
      if (view) return valid(view.governing) ? view.governing : null;
      return valid(marked) ? marked : null;
    };
    const single = (label) => {
      const view = viewOf([]);
      const haloed = haloOf(view);
      const x = Math.trunc(s.width / 2);
      const y = Math.trunc(s.height / 2);
      const named = view && view.governing.bolt >= 0 ? view.governing.bolt : 0;
      const ring = view ? view.bolts[named].colour : valid(marked) ? marked.colour : kMarkGreen;
      mark(s, x, y, label, ring);
      if (haloed) halo(s, x, y, haloed.colour);
      if (view) overlay(s, view.items);
    };
    // With results the core lays the bolts out, as it does the results it
    // writes over them: its layout holds the plate of a detailing check too.
    const laidOut = results ? viewOf([]) : null;
    const centres = laidOut && laidOut.scaled ? laidOut.bolts.map(({ x, y }) => [x, y]) : layOut(s, points);
    if (centres === null) {
      single(count === 1 ? labels(0) : `${labels(0)}~${labels(count - 1)}`);
      return;
    }
    const view = viewOf(centres.map(([x, y], i) => s.textBox(x + kLabelOffset, s.height - y, labels(i))));
    const haloed = haloOf(view);
    const ringColour = (i) => {
      if (view) return view.bolts[i].colour;
      return valid(marked) && marked.bolt === i ? marked.colour : kMarkGreen;
    };
    centres.forEach(([x, y], i) => mark(s, x, y, labels(i), ringColour(i)));
    if (haloed) halo(s, ...centres[haloed.bolt], haloed.colour);
    if (view) overlay(s, view.items);
  }

  // The bolts' centres on the surface, scaled and centred as the core's
  // layout (LayoutGeometry) places them; null for one bolt, or bolts that
  // all coincide, which have no extent to scale.
  function layOut(s, points) {
    const count = points.length;
    if (count === 1) return null;
    const first = points[0];
    const relative = points.map((p, i) => (i === 0 ? { x: 0, y: 0 } : { x: p.x - first.x, y: p.y - first.y }));
    let xMin = 0;
    let xMax = 0;
    let yMin = 0;
    let yMax = 0;
    relative.forEach(({ x, y }) => {
      if (x < xMin) xMin = x;
      if (x > xMax) xMax = x;
      if (y < yMin) yMin = y;
      if (y > yMax) yMax = y;
    });

    const sx = axisScale(s.width - 2 * kMargin, xMax - xMin);
    const sy = axisScale(s.height - 2 * kMargin, yMax - yMin);
    const scale = sx < sy ? sx : sy;
    if (!Number.isFinite(scale)) return null;

    const offX = truncate((s.width - (xMax - xMin) * scale) / 2.0);
    const offY = truncate((s.height - (yMax - yMin) * scale) / 2.0);
    const centre = ({ x, y }) => [truncate((x - xMin) * scale) + offX, truncate((y - yMin) * scale) + offY];
    return relative.map(centre);
  }

  return Object.freeze({ draw });
})();
