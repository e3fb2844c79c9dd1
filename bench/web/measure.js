// CPU per frame of the game's page while a level plays, beside the floor (a bare SDL page that
// clears and presents at the same size, built the same way), in Debian's chromium headless with
// SwiftShader for WebGL. The CPU is that of the whole browser (its page, GPU and other processes,
// from /proc), over the page's frames in the same time. Each case runs ROUNDS times, one round of
// each after the other, and each figure is the median of its rounds. Run by bench/web/run.sh:
//   node measure.js GAME_URL FLOOR_URL
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const [gameUrl, floorUrl] = process.argv.slice(2);
const rounds = Number(process.env.ROUNDS || 3);
const seconds = Number(process.env.SECONDS_PER_CASE || 10);
const size = { width: Number(process.env.WIDTH || 1280), height: Number(process.env.HEIGHT || 720) };
const tick = 100;  // USER_HZ, the clock ticks of /proc/*/stat on Linux

// The CPU seconds of this process's descendants: the browser's processes.
function browserCpu() {
  const root = process.pid;
  const children = new Map();
  const cpu = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8'); } catch (e) { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(fields[1]);
    cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / tick);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(name));
  }
  let total = 0;
  const walk = (pid) => {
    total += cpu.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  for (const c of children.get(root) || []) walk(c);
  return total;
}

async function measure(url, play) {
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrel-web-bench-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium', headless: true,
    viewport: size,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
           '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    // The floor has no page host: it runs once its start is over.
    await page.waitForFunction((play) => window.zentrel && (play ? window.zentrel.running : Module.calledRun),
                               play, { timeout: 30000 });
    if (play) {
      await page.waitForFunction(() => window.zentrel.ready, null, { timeout: 40000 });
      // Level 1's one move solves it: the level played is the second, where a move to the right
      // and its undo never solve it, so that no cascade falls inside the measure.
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => window.zentrel.ready && window.zentrel.state().level === 2,
                                 null, { timeout: 20000 });
    }
    await page.waitForTimeout(1000);
    // The page's main thread alone (the game's frames), beside the whole browser.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const b0 = await busy();
    const f0 = await page.evaluate(() => window.zentrel.frames);
    const c0 = browserCpu();
    const t0 = Date.now();
    let step = 0;
    while (Date.now() - t0 < seconds * 1000) {
      // A level played: a move, then its undo, over and over.
      if (play) {
        const key = step++ % 2 === 0 ? 'ArrowRight' : 'KeyZ';
        await page.keyboard.down(key);
        await page.waitForTimeout(60);
        await page.keyboard.up(key);
      }
      await page.waitForTimeout(play ? 700 : 500);
    }
    const frames = (await page.evaluate(() => window.zentrel.frames)) - f0;
    if (play) {
      const s = await page.evaluate(() => window.zentrel.state());
      if (s.level !== 2) throw new Error(`the level changed while it was measured: ${s.level}`);
    }
    const cpu = browserCpu() - c0;
    const main = (await busy()) - b0;
    const wall = (Date.now() - t0) / 1000;
    return { cpuMs: (1000 * cpu) / frames, mainMs: (1000 * main) / frames, fps: frames / wall };
  } finally {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  const floor = [], game = [];
  for (let r = 0; r < rounds; ++r) {
    floor.push(await measure(floorUrl, false));
    game.push(await measure(gameUrl, true));
  }
  const f = median(floor.map((x) => x.cpuMs)), g = median(game.map((x) => x.cpuMs));
  const line = (name, runs) =>
    `${name}: ${median(runs.map((x) => x.cpuMs)).toFixed(2)} ms CPU a frame (the page's main ` +
    `thread ${median(runs.map((x) => x.mainMs)).toFixed(2)} ms) at ` +
    `${median(runs.map((x) => x.fps)).toFixed(1)} frames a second`;
  console.log(`size ${size.width}x${size.height}, ${rounds} rounds of ${seconds} s`);
  console.log(line('floor', floor));
  console.log(line('game, a level playing', game));
  console.log(`cpu_x ${(g / f).toFixed(2)} (the game's CPU a frame over the floor's)`);
})();
