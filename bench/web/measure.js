// CPU per frame of the game's page while a level plays, beside the floor (a bare SDL page that
// clears and presents at the same size, built the same way), in Debian's chromium headless with
// SwiftShader for WebGL; beside them, for a view of the cascades, the game's page while levels are
// solved one after another (each closes and the next opens as a cascade over the board). The CPU is that of the whole browser (its page, GPU and other processes,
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
const solutions = JSON.parse(fs.readFileSync(path.join(__dirname, '../../assets/levels/solutions.json')));
const keyOf = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };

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

// What the page costs while `act` runs, at least `seconds` long: CPU a frame of the whole browser
// and of the page's main thread alone (the game's frames), and the frame rate.
async function costOf(context, page, act) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const b0 = await busy();
  const f0 = await page.evaluate(() => window.zentrel.frames);
  const c0 = browserCpu();
  const t0 = Date.now();
  while (Date.now() - t0 < seconds * 1000) await act();
  const frames = (await page.evaluate(() => window.zentrel.frames)) - f0;
  const cpu = browserCpu() - c0;
  const main = (await busy()) - b0;
  const wall = (Date.now() - t0) / 1000;
  await cdp.detach();
  return { cpuMs: (1000 * cpu) / frames, mainMs: (1000 * main) / frames, fps: frames / wall };
}

// The state is asked for only once the board takes input (`ready` is cheap).
const ready = (page, level) =>
  page.waitForFunction((level) => window.zentrel.ready && window.zentrel.state().level === level,
                       level, { timeout: 20000 });
async function press(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(60);
  await page.keyboard.up(key);
}

// The floor (play false): its cost over its frames. The game: a level played, then levels solved.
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
      await ready(page, 2);
    }
    await page.waitForTimeout(1000);
    if (!play) return { floor: await costOf(context, page, () => page.waitForTimeout(500)) };
    // A level played: a move, then its undo, over and over.
    let step = 0;
    const played = await costOf(context, page, async () => {
      await press(page, step++ % 2 === 0 ? 'ArrowRight' : 'KeyZ');
      await page.waitForTimeout(700);
    });
    const s = await page.evaluate(() => window.zentrel.state());
    if (s.level !== 2) throw new Error(`the level changed while it was measured: ${s.level}`);
    // The level as it opened, for its solution: a last move is undone.
    if (step % 2 === 1) await press(page, 'KeyZ');
    await page.waitForFunction(() => window.zentrel.ready, null, { timeout: 20000 });
    // Levels solved one after another, each by its best solution as soon as it takes input.
    const solved = await costOf(context, page, async () => {
      const level = (await page.evaluate(() => window.zentrel.state())).level;
      for (const move of solutions[level].split(',')) {
        await press(page, keyOf[move]);
        // `ready` rather than the state's `settled`: the state is a JSON of the whole game, and
        // asked for every frame it would weigh on the frames measured.
        await page.waitForFunction(() => window.zentrel.ready, null, { timeout: 20000 });
      }
      await ready(page, level + 1);
    });
    return { played, solved };
  } finally {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  const floor = [], played = [], solved = [];
  for (let r = 0; r < rounds; ++r) {
    floor.push((await measure(floorUrl, false)).floor);
    const game = await measure(gameUrl, true);
    played.push(game.played);
    solved.push(game.solved);
  }
  const cpu = (runs) => median(runs.map((x) => x.cpuMs));
  const line = (name, runs) =>
    `${name}: ${cpu(runs).toFixed(2)} ms CPU a frame (the page's main ` +
    `thread ${median(runs.map((x) => x.mainMs)).toFixed(2)} ms) at ` +
    `${median(runs.map((x) => x.fps)).toFixed(1)} frames a second`;
  console.log(`size ${size.width}x${size.height}, ${rounds} rounds of ${seconds} s`);
  console.log(line('floor', floor));
  console.log(line('game, a level playing', played));
  console.log(line('game, levels solved one after another', solved));
  console.log(`cpu_x ${(cpu(played) / cpu(floor)).toFixed(2)} (the game's CPU a frame over the floor's, ` +
              'a level playing)');
  console.log(`cpu_x_levels ${(cpu(solved) / cpu(floor)).toFixed(2)} (the same, levels solved one ` +
              'after another: mostly their cascades)');
})();
