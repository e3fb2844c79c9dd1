// The web page in a real browser (Debian's chromium driven by playwright-core): the game plays by
// keys, looks as the native game draws the same scene, keeps progress over a reload, opens levels
// from links and gives hints without stopping the page. Run by tests/web/run.sh, which installs
// playwright-core and serves the page:
//   node browser_test.js URL NATIVE_ZENTREL
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const [url, native] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const solutions = JSON.parse(fs.readFileSync(path.join(root, 'assets/levels/solutions.json')));
const keyOf = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };
const size = { width: 1280, height: 720 };

// The native game's answers, on a data folder of its own.
function zentrel(...args) {
  if (args[0] === 'share') return execFileSync(native, args, { encoding: 'utf8' });
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrel-web-native-'));
  try {
    return execFileSync(native, [...args, '--data-dir', data], { encoding: 'utf8' });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}
function nativeState(...args) {
  return JSON.parse(zentrel('play', ...args).trim().split('\n').pop());
}
// What decides a position: where the characters and the pieces are.
function board(state) {
  const at = (o) => `${o.type || o.side}@${o.x},${o.y}:${o.rotation || 0}`;
  return { characters: state.characters.map(at), pieces: state.pieces.map(at).sort() };
}

let browser, context, page;
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrel-web-chromium-'));
const errors = [];

async function open(hash = '') {
  await page.goto(url + hash);
  await page.waitForFunction(() => window.zentrel && window.zentrel.running, null, { timeout: 30000 });
}
const state = () => page.evaluate(() => window.zentrel.state());
async function waitFor(check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state();
    if (check(last) && (await page.evaluate(() => window.zentrel.ready))) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not reached within ${timeout} ms; last state ${JSON.stringify(last)}`);
}
// Where the time to the first level went: the page's loading (download, compile, data and the
// game's start up to its first frame), the splash, and the level's opening cascade.
async function startTimes() {
  const t = await page.evaluate(() => {
    const z = window.zentrel;
    return { runningAt: z.runningAt, sceneAt: z.sceneAt, firstLevelAt: z.firstLevelAt };
  });
  const ms = (x) => `${Math.round(x)} ms`;
  return `the board takes input ${ms(t.firstLevelAt)} after loading: loading ${ms(t.runningAt)}, ` +
         `splash ${ms(t.sceneAt - t.runningAt)}, the level's opening ${ms(t.firstLevelAt - t.sceneAt)}`;
}

// A key held for a few frames, as a finger presses it.
async function press(key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(60);
  await page.keyboard.up(key);
}

test.before(async () => {
  // A new empty profile: no saves from an earlier run. Playwright adds --no-sandbox itself.
  context = await chromium.launchPersistentContext(userData, {
    executablePath: process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: size,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
           '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => errors.push(e.stack || e.message));
});

test.after(async () => {
  if (context) await context.close();
  fs.rmSync(userData, { recursive: true, force: true });
});

test('the page', async (t) => {
  await t.test('opens on the splash and reaches the first level', async () => {
    await open();
    const s = await waitFor((s) => s.level === 1 && s.mode === 'Game', 'level 1', 40000);
    assert.equal(s.movesLeft > 0, true);
    console.log(`# first start, ${await startTimes()} (a first start shows the whole splash)`);
  });

  await t.test('plays levels 1 to 3 by keys', async () => {
    for (let level = 1; level <= 3; ++level) {
      for (const move of solutions[level].split(',')) {
        await press(keyOf[move]);
        await waitFor((s) => s.settled, `level ${level} after ${move}`);
      }
      const s = await waitFor((s) => s.level === level + 1, `level ${level + 1}`);
      assert.equal(s.savedCurrentLevel, level + 1);
      assert.deepEqual(board(s), board(nativeState('--level', String(level + 1))));
    }
  });

  await t.test('looks as the native game draws the same scene', async () => {
    await page.waitForTimeout(1000);
    const shot = await page.screenshot({ type: 'png' });
    const file = path.join(os.tmpdir(), `zentrel-web-native-${process.pid}.png`);
    // The same scene: levels 1 to 3 played by keys (the keys' prompts show), level 4 at rest.
    const played = [1, 2, 3].map((level) => solutions[level]).join(',');
    zentrel('screenshot', '--level', '1', '--inputs', played, '--size', `${size.width}x${size.height}`,
            '--out', file);
    const reference = fs.readFileSync(file);
    fs.rmSync(file, { force: true });
    if (process.env.ZENTREL_PICTURE_DIR) {
      fs.writeFileSync(path.join(process.env.ZENTREL_PICTURE_DIR, 'web.png'), shot);
      fs.writeFileSync(path.join(process.env.ZENTREL_PICTURE_DIR, 'native.png'), reference);
    }
    const c = await compare(shot, reference);
    console.log(`# picture against the native screenshot: worst region ${c.worst.toFixed(2)}, ` +
                `mean ${c.mean.toFixed(2)}, far pixels ${(100 * c.farShare).toFixed(3)} %`);
    // The picture tests' tolerance for a GPU.
    assert.ok(c.worst < 10 && c.mean < 2 && c.farShare < 0.01, JSON.stringify(c));
  });

  await t.test('gives a hint while the page goes on drawing', async () => {
    await page.evaluate(() => { window.zentrel.longestGap = 0; });
    await press('KeyH');
    const s = await waitFor((s) => s.hint !== null, 'a hint');
    assert.ok(['up', 'down', 'left', 'right'].includes(s.hint), s.hint);
    // The search runs beside the frames: the page never stops for it.
    const gap = await page.evaluate(() => window.zentrel.longestGap);
    assert.ok(gap < 250, `the page stood still for ${Math.round(gap)} ms while the hint was searched`);
  });

  await t.test('keeps the progress over a reload', async () => {
    // Saves reach the browser's storage within a second or so of the change.
    await page.waitForFunction(() => window.zentrel.stored, null, { timeout: 10000 });
    await open();
    // A returning player's key skips the splash.
    await press('Space');
    const s = await waitFor((s) => s.mode === 'Game', 'the saved level');
    assert.equal(s.level, 4);
    assert.equal(s.savedCurrentLevel, 4);
    console.log(`# reload, ${await startTimes()} (a key skips to the splash's fade)`);
  });

  const code = zentrel('share', 'encode', '--level', '2').trim();

  await t.test('opens a level from its link', async () => {
    await open('#' + code);
    await press('Space');
    const s = await waitFor((s) => s.mode === 'Game', 'the linked level');
    assert.deepEqual(board(s), board(nativeState('--level', '2')));
  });

  await t.test('moves by a swipe on a phone-sized page', async () => {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await page.setViewportSize({ width: 844, height: 390 });
    try {
      await open('#' + code);
      const touch = (type, x) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === null ? [] : [{ x, y: 200, id: 1 }] });
      // A tap skips the splash; then a swipe to the right, over a quarter of the page.
      await touch('touchStart', 400);
      await touch('touchEnd', null);
      await waitFor((s) => s.mode === 'Game', 'the linked level');
      await touch('touchStart', 300);
      for (let x = 325; x <= 550; x += 25) {
        await page.waitForTimeout(20);
        await touch('touchMove', x);
      }
      await touch('touchEnd', null);
      const s = await waitFor((s) => s.settled && s.movesLeft === 1, 'the swipe\'s move');
      assert.equal(s.device, 'Touch');
      assert.deepEqual(board(s), board(nativeState('--level', '2', '--inputs', 'right')));
    } finally {
      await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
      await page.setViewportSize(size);
      await cdp.detach();
    }
  });

  await t.test('opens a level in the editor from its edit link', async () => {
    await open('#edit:' + code);
    await press('Space');
    const s = await waitFor((s) => s.mode === 'SandboxEdit' && s.verdict !== null, 'the editor\'s verdict');
    assert.deepEqual(board(s).pieces, board(nativeState('--level', '2')).pieces);
    assert.match(s.verdict, /2 moves/);
    // A change of the budget (L: one more) searches the verdict again, beside the frames.
    await page.evaluate(() => { window.zentrel.longestGap = 0; });
    await press('KeyL');
    const after = await waitFor((t) => t.budget === s.budget + 1 && t.verdict !== null, 'the new verdict');
    assert.match(after.verdict, /2 moves/);
    await page.waitForTimeout(500);
    const gap = await page.evaluate(() => window.zentrel.longestGap);
    assert.ok(gap < 250, `the page stood still for ${Math.round(gap)} ms while the verdict was searched`);
  });

  await t.test('says a damaged link and opens the game as usual', async () => {
    await open('#' + code.slice(0, -3));
    const notes = await page.evaluate(() => window.zentrel.notes);
    assert.equal(notes.length, 1);
    assert.match(notes[0], /cannot be opened/);
    assert.ok(await page.isVisible('#note'));
    await press('Space');
    const s = await waitFor((s) => s.mode === 'Game', 'the saved level');
    assert.equal(s.level, 4);
  });

  await t.test('raised no script errors', () => {
    assert.deepEqual(errors, []);
  });
});

// The picture tests' comparison (tests/PictureComparison.h), done in the page on decoded PNGs:
// the largest and the mean difference of 16 x 9 regions' mean colours, and the share of pixels
// more than 64 apart in a channel.
async function compare(a, b) {
  const blank = await context.newPage();
  try {
    return await blank.evaluate(async ([a, b]) => {
      const decode = async (b64) => {
        const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const [p, q] = [await decode(a), await decode(b)];
      if (p.width !== q.width || p.height !== q.height)
        return { worst: 255, mean: 255, farShare: 1, size: [p.width, p.height, q.width, q.height] };
      const cols = 16, rows = 9, w = p.width, h = p.height;
      let worst = 0, mean = 0, far = 0;
      for (let ry = 0; ry < rows; ++ry)
        for (let rx = 0; rx < cols; ++rx) {
          const sa = [0, 0, 0], sb = [0, 0, 0];
          const x0 = Math.floor(rx * w / cols), x1 = Math.floor((rx + 1) * w / cols);
          const y0 = Math.floor(ry * h / rows), y1 = Math.floor((ry + 1) * h / rows);
          for (let y = y0; y < y1; ++y)
            for (let x = x0; x < x1; ++x) {
              const i = 4 * (y * w + x);
              let isFar = false;
              for (let k = 0; k < 3; ++k) {
                sa[k] += p.data[i + k];
                sb[k] += q.data[i + k];
                if (Math.abs(p.data[i + k] - q.data[i + k]) > 64) isFar = true;
              }
              far += isFar;
            }
          const n = (x1 - x0) * (y1 - y0);
          const d = Math.max(...[0, 1, 2].map((k) => Math.abs(sa[k] - sb[k]) / n));
          worst = Math.max(worst, d);
          mean += d / (cols * rows);
        }
      return { worst, mean, farShare: far / (w * h) };
    }, [a.toString('base64'), b.toString('base64')]);
  } finally {
    await blank.close();
  }
}
