#!/usr/bin/env node
// Turns the character outlines of the installed outline package into the stroke dictionary
// "CStroke.dic": one index entry for every GB2312 Chinese character (first byte 0xB0 .. 0xF7,
// second byte 0xA1 .. 0xFE), the character found through code page 936; its strokes as closed
// outlines of cubic pieces on the dictionary's 256 grid. The outlines are drawn on 1024 units
// with y up and the top at 900. Lines and quadratic pieces are raised to cubics. A character
// over 30 strokes, or over 1024 points after its pieces are merged within one grid unit, is
// left out and listed, as are the characters the package lacks; their index entries, and those
// of 0xD7FA .. 0xD7FE (no characters), hold code 0, which matches no code.
//
// Usage: convert.js PACKAGE_FOLDER OUTPUT_FILE NOTICE_FILE
'use strict';
const fs = require('fs');
const path = require('path');

const [packageDir, outFile, noticeFile] = process.argv.slice(2);
if (!packageDir || !outFile || !noticeFile) {
  console.error('usage: convert.js PACKAGE_FOLDER OUTPUT_FILE NOTICE_FILE');
  process.exit(2);
}

const ROWS = 72, CELLS = 94, COUNT = ROWS * CELLS;
const MAX_POINTS = 1024, MAX_STROKES = 30;
const GRID = 256, UNITS = 1024, TOP = 900;
const TOLERANCE = 1.0;   // grid units
const decoder = new TextDecoder('gbk');

// ---- Outline paths to cubic pieces in grid coordinates (floats).
function toGrid(x, y) {
  return [x * GRID / UNITS, (TOP - y) * GRID / UNITS];
}

function lerp(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
}

// One stroke: a list of pieces [p0, c1, c2, p3], closed back to its start.
function parsePath(d) {
  const tokens = d.match(/[MLQCZ]|-?\d*\.?\d+(?:e-?\d+)?/gi) || [];
  const pieces = [];
  let i = 0, current = null, start = null, command = null;
  const number = () => parseFloat(tokens[i++]);
  const point = () => { const x = number(); const y = number(); return toGrid(x, y); };
  while (i < tokens.length) {
    if (/^[MLQCZ]$/i.test(tokens[i]))
      command = tokens[i++].toUpperCase();
    if (command === 'M') {
      current = point(); start = current; command = 'L';
    } else if (command === 'L') {
      const p = point();
      pieces.push([current, lerp(current, p, 1 / 3), lerp(current, p, 2 / 3), p]);
      current = p;
    } else if (command === 'Q') {
      const c = point(); const p = point();
      pieces.push([current, lerp(current, c, 2 / 3), lerp(p, c, 2 / 3), p]);
      current = p;
    } else if (command === 'C') {
      const c1 = point(); const c2 = point(); const p = point();
      pieces.push([current, c1, c2, p]);
      current = p;
    } else if (command === 'Z') {
      break;
    } else {
      throw new Error('unknown path command in ' + d.slice(0, 40));
    }
  }
  if (start && current && (current[0] !== start[0] || current[1] !== start[1]))
    pieces.push([current, lerp(current, start, 1 / 3), lerp(current, start, 2 / 3), start]);
  return pieces;
}

function bezier(piece, t) {
  const u = 1 - t;
  const a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
  return [a * piece[0][0] + b * piece[1][0] + c * piece[2][0] + e * piece[3][0],
          a * piece[0][1] + b * piece[1][1] + c * piece[2][1] + e * piece[3][1]];
}

function distance(p, q) {
  return Math.hypot(p[0] - q[0], p[1] - q[1]);
}

// The largest distance from samples of the pieces to the nearest sample of the merged piece.
function deviation(merged, originals) {
  const reference = [];
  for (let k = 0; k <= 64; ++k)
    reference.push(bezier(merged, k / 64));
  let worst = 0;
  for (const piece of originals) {
    for (let k = 0; k <= 16; ++k) {
      const p = bezier(piece, k / 16);
      let best = Infinity;
      for (const q of reference)
        best = Math.min(best, distance(p, q));
      worst = Math.max(worst, best);
    }
  }
  return worst;
}

// Two neighbouring pieces as one, keeping their end tangents; null when it strays too far.
function merge(a, b) {
  const la = distance(a[0], a[3]) || 1e-9, lb = distance(b[0], b[3]) || 1e-9;
  const k1 = (la + lb) / la, k2 = (la + lb) / lb;
  const c1 = [a[0][0] + (a[1][0] - a[0][0]) * k1, a[0][1] + (a[1][1] - a[0][1]) * k1];
  const c2 = [b[3][0] + (b[2][0] - b[3][0]) * k2, b[3][1] + (b[2][1] - b[3][1]) * k2];
  const merged = [a[0], c1, c2, b[3]];
  return deviation(merged, [a, b]) <= TOLERANCE ? merged : null;
}

function quantise(p) {
  return [Math.max(0, Math.min(255, Math.round(p[0]))), Math.max(0, Math.min(255, Math.round(p[1])))];
}

function isDegenerate(piece) {
  const q = piece.map(quantise);
  return q.every(p => p[0] === q[0][0] && p[1] === q[0][1]);
}

function pointCount(strokes) {
  return strokes.reduce((n, pieces) => n + 1 + 3 * pieces.length, 0);
}

// Merges pieces, the cheapest first, until the character fits or nothing more merges.
function simplify(strokes) {
  while (pointCount(strokes) > MAX_POINTS) {
    let merged = false;
    for (const pieces of strokes) {
      for (let j = 0; j + 1 < pieces.length && pointCount(strokes) > MAX_POINTS; ++j) {
        const m = merge(pieces[j], pieces[j + 1]);
        if (m) {
          pieces.splice(j, 2, m);
          merged = true;
        }
      }
    }
    if (!merged)
      return false;
  }
  return true;
}

// ---- The dictionary file.
function codeAt(index) {
  return ((0xB0 + Math.floor(index / CELLS)) << 8) | (0xA1 + index % CELLS);
}

function characterOf(code) {
  if (code >= 0xD7FA && code <= 0xD7FE)
    return null;
  const text = decoder.decode(Uint8Array.from([code >> 8, code & 0xFF]));
  return text.length === 1 && text !== '\uFFFD' ? text : null;
}

function record(code, strokes) {
  const points = [];
  const table = [];
  for (const pieces of strokes) {
    const first = points.length;
    points.push(quantise(pieces[0][0]));
    for (const piece of pieces)
      points.push(quantise(piece[1]), quantise(piece[2]), quantise(piece[3]));
    table.push([first, points.length - first]);
  }
  const buffer = Buffer.alloc(6 + 4 * table.length + 2 * points.length);
  buffer.writeUInt16LE(code, 0);
  buffer.writeUInt16LE(points.length, 2);
  buffer.writeUInt16LE(table.length, 4);
  table.forEach(([first, count], i) => {
    buffer.writeUInt16LE(first, 6 + 4 * i);
    buffer.writeUInt16LE(count, 8 + 4 * i);
  });
  points.forEach(([x, y], i) => {
    buffer[6 + 4 * table.length + 2 * i] = x;
    buffer[7 + 4 * table.length + 2 * i] = y;
  });
  return buffer;
}

const packageJson = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8'));
const source = `${packageJson.name} ${packageJson.version}`;
const header = Buffer.alloc(256 + 6 * COUNT + 64);
header.write('BIHUADEMO DATABASE', 0, 'latin1');
header.write('VERSION', 64, 'latin1');
header.writeUInt32LE(0x03010000, 80);
header.writeUInt32LE(0x03010000, 84);
header.write('COUNT', 128, 'latin1');
header.writeUInt32LE(COUNT, 144);
header.write('INFOLIST', 192, 'latin1');
const converted = new Date().toISOString().slice(0, 10);
// The licence asks each changed file to say how and when it was changed.
header.write(`Converted from ${source} ${converted}`.slice(0, 63), 256 + 6 * COUNT, 'latin1');

const records = [];
let offset = 0;
const leftOut = [];
let made = 0;
for (let index = 0; index < COUNT; ++index) {
  const code = codeAt(index);
  const character = characterOf(code);
  const at = 256 + 6 * index;
  const file = character && path.join(packageDir, character + '.json');
  if (!file || !fs.existsSync(file)) {
    if (character)
      leftOut.push(`${character} ${code.toString(16).toUpperCase()} not in ${source}`);
    continue;
  }
  const data = JSON.parse(fs.readFileSync(file, 'utf8'));
  const strokes = data.strokes.map(parsePath).map(pieces => pieces.filter(p => !isDegenerate(p)))
    .filter(pieces => pieces.length > 0);
  if (strokes.length > MAX_STROKES || !simplify(strokes)) {
    leftOut.push(`${character} ${code.toString(16).toUpperCase()} ${strokes.length} strokes, ` +
                 `${pointCount(strokes)} points`);
    continue;
  }
  const bytes = record(code, strokes);
  header.writeUInt16LE(code, at);
  header.writeUInt32LE(offset, at + 2);
  records.push(bytes);
  offset += bytes.length;
  ++made;
}

const temporary = outFile + '.tmp';
fs.writeFileSync(temporary, Buffer.concat([header, ...records]));
fs.renameSync(temporary, outFile);
fs.writeFileSync(noticeFile,
  `CStroke.dic holds the stroke outlines of ${made} GB2312 characters converted on ${converted} from\n` +
  `the npm package ${source} by scripts/stroke-data/convert.js: the outlines were moved from\n` +
  `1024 units (y up) onto a 256 grid, their lines and quadratic pieces raised to cubic pieces,\n` +
  `each stroke closed, and written in the stroke dictionary's own layout. The package's data is\n` +
  `licensed under the Arphic Public License (ARPHICPL.TXT beside this file); so is this file's.\n` +
  `Left out (${leftOut.length}):\n` + leftOut.map(line => '  ' + line + '\n').join(''));
console.log(`make-stroke-dic: ${made} characters from ${source}, ${leftOut.length} left out (listed in ` +
            `${path.basename(noticeFile)})`);
