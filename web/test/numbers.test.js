// The WebAssembly module's number conversions, where its C++ library has no
// floating-point <charconv> and the core's fallbacks stand in: texts read to
// the double JavaScript reads (both round correctly), and FormatFixed3 gives
// every digit of the whole part, which BigInt knows exactly.
//
// Environment: VEMO_SITE, the built page (its vemo-core.js and vemo-api.js).
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { before, describe, it } = require('node:test');

const site = process.env.VEMO_SITE;
const createVemoCore = require(path.join(site, 'vemo-core.js'));
const VemoCore = require(path.join(site, 'vemo-api.js'));

// A small deterministic generator, so that a failure can be run again.
function generator(seed) {
  let state = BigInt(seed);
  return () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 33n) / 2 ** 31;
  };
}

function randomDecimal(random) {
  const digits = (count) => Array.from({ length: count }, () => Math.floor(random() * 10)).join('');
  const sign = random() < 0.3 ? '-' : '';
  const whole = digits(Math.floor(random() * 20));
  const fraction = random() < 0.7 ? `.${digits(1 + Math.floor(random() * 25))}` : '';
  const exponent = random() < 0.5 ? `e${random() < 0.5 ? '-' : '+'}${Math.floor(random() * 340)}` : '';
  const mantissa = whole === '' && fraction === '' ? '0' : whole + fraction;
  return sign + mantissa + exponent;
}

// Doubles of every size: random bit patterns.
function randomDouble(random) {
  const view = new DataView(new ArrayBuffer(8));
  view.setUint32(0, Math.floor(random() * 2 ** 32));
  view.setUint32(4, Math.floor(random() * 2 ** 32));
  return view.getFloat64(0);
}

// The whole part of x in FormatFixed3's form: "-" for every negative value.
function wholePart(x) {
  const digits = BigInt(Math.trunc(x)).toString();
  return x < 0 && !digits.startsWith('-') ? `-${digits}` : digits;
}

describe('number conversions in the WebAssembly module', () => {
  let vemo;
  before(async () => {
    vemo = await VemoCore.load(createVemoCore);
  });

  it('reads decimal texts as JavaScript does', () => {
    const random = generator(2026);
    const texts = [
      '0', '-0', '1', '0.1', '12.5', '1.7976931348623157e308', '1.7976931348623159e308', '1e400', '-1e400',
      '4.9406564584124654e-324', '2.4703282292062327e-324', '2.4703282292062328e-324', '1e-400', '-1e-400',
      '9007199254740993', '9223372036854775808', `0.${'0'.repeat(330)}1`, `1${'0'.repeat(400)}`,
      ...Array.from({ length: 20000 }, () => randomDecimal(random)),
    ];
    for (const text of texts) {
      const got = vemo.parseNumber(text);
      assert.ok(Object.is(got, Number(text)), `"${text}": ${got}, JavaScript ${Number(text)}`);
    }
  });

  it('writes every digit of the whole part, up to the largest double', () => {
    const random = generator(17);
    const values = [
      2 ** 63, -(2 ** 63), 2 ** 64, 1e22, 1e23, 1e300, Number.MAX_VALUE, -Number.MAX_VALUE, -0.5, 0.5,
      ...Array.from({ length: 20000 }, () => randomDouble(random)).filter(Number.isFinite),
    ];
    for (const x of values) {
      const text = vemo.formatFixed3(x);
      assert.match(text, /^-?\d+\.\d{3}$/, `${x}`);
      assert.equal(text.slice(0, -4), wholePart(x), `${x}`);
    }
  });
});
