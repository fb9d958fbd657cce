// The cases the layout tests calculate on the page's layout area: their bolts
// (with the drawing points the layout puts them at), the rest of their case
// file, and the governing bolt and verdict expected (the farthest bolt from
// the centroid, bolt 3, governs the moment; a V alone shares equally and
// names bolt 1; one bolt of M20 10.9S takes 62.775 kN in friction, less
// than 80).
'use strict';

const kWidth = 275;
const kHeight = 347;

const frictionCheck = {
  connection: 'friction',
  grade: '10.9S',
  diameter: 20,
  steel: 'Q235',
  frictionPlanes: 1,
  surface: 'grit',
  hole: 'standard',
};

// Layouts whose spans make the scale exactly 1 on the page's 275 x 347
// area (175 x 247 inside the margins), so the centres are known: drawing
// points, origin bottom-left.
const line = { bolts: [[0, 0], [0, 47], [0, 247]], centres: [[137, 50], [137, 97], [137, 297]] };
// One bolt, which has no extent to scale, stands in the middle.
const single = { bolts: [[-40, 70]], centres: [[137, 173]] };
// Its bolts meet the detailing of M20 (3d0 = 66 mm apart at least, an
// outer line's bolts 8d0 = 176 at most): bolt 3 stands 1 mm off bolt 1's
// column, so that no line is 247 long.
const quad = {
  bolts: [[0, 0], [175, 0], [1, 247], [175, 80]],
  centres: [[50, 50], [225, 50], [51, 297], [225, 130]],
};

const cases = [
  {
    name: 'shear without a check: black',
    layout: quad,
    file: { type: 'shear', N: '20', V: '60', M: '12' },
    bolt: 3,
    verdict: 'none',
  },
  {
    name: 'shear, the check passes: green',
    layout: quad,
    file: { type: 'shear', N: '20', V: '60', M: '12', check: frictionCheck },
    bolt: 3,
    verdict: 'passes',
  },
  {
    name: 'tension, the check fails: red',
    layout: line,
    file: { type: 'tension', N: '0', V: '30', M: '30', check: frictionCheck },
    bolt: 3,
    verdict: 'fails',
  },
  {
    name: 'one bolt, the check fails: red',
    layout: single,
    file: { type: 'shear', N: '0', V: '80', M: '0', check: frictionCheck },
    bolt: 1,
    verdict: 'fails',
  },
  {
    // Row 1 alone would name bolt 3; row 2 (50 kN a bolt against 44.9)
    // governs, and its bolts share V equally: bolt 1.
    name: 'two combinations: the governing row’s bolt',
    layout: quad,
    file: {
      type: 'shear',
      combinations: [
        { name: '1', situation: 'persistent', N: '20', V: '60', M: '12' },
        { name: '2', situation: 'persistent', N: '0', V: '200', M: '0' },
      ],
      check: frictionCheck,
    },
    bolt: 1,
    verdict: 'passes',
  },
];

module.exports = { kWidth, kHeight, frictionCheck, line, single, quad, cases };
