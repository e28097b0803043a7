// The browser build's figures, measured in headless Chromium on a phone's touch screen: the
// site's download size (raw, gzip and brotli), the time to the first frame (a first visit and a
// visit from the offline copy) and the frame time during play (the engine's phases with ?profile,
// and the page's frame interval). After scripts/build-web.sh --tests:
//   node bench/web/measure.mjs [site folder]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, logged, open, serve } from '../../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.argv[2] || join(root, 'build/web/site'));
const samples = 5;

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function sizes() {
  const rows = files(site).map((path) => {
    const bytes = readFileSync(path);
    return {
      file: relative(site, path), raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
  rows.sort((a, b) => b.raw - a.raw);
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }),
                            { raw: 0, gzip: 0, brotli: 0 });
  console.log('file                        raw KB   gzip KB  brotli KB');
  for (const r of [...rows, { file: 'all', ...total }])
    console.log(`${r.file.padEnd(26)}${(r.raw / 1024).toFixed(1).padStart(8)}${(r.gzip / 1024).toFixed(1).padStart(10)}${(r.brotli / 1024).toFixed(1).padStart(11)}`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrame = async (log) => Number((await logged(log, /^Display: first frame drawn/)).match(/drawn (\d+) ms/)[1]);

async function startTimes(server) {
  const first = [], again = [];
  for (let i = 0; i < samples; ++i) {
    const browser = await launch();
    try {
      const visit = await open(browser.context, server.url);
      first.push(await firstFrame(visit.log));
      await visit.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await visit.page.close();
      const back = await open(browser.context, server.url);
      again.push(await firstFrame(back.log));
    } finally {
      await browser.close();
    }
  }
  console.log(`first frame, first visit: median ${median(first)} ms of ${first.join(', ')}`);
  console.log(`first frame, from the offline copy: median ${median(again)} ms of ${again.join(', ')}`);
}

async function play(server) {
  const browser = await launch();
  try {
    const { page, log } = await open(browser.context, server.url + '?profile');
    await firstFrame(log);
    const [x, y, w, h] = (await page.evaluate(() => window.pindrift.ask('where PlayButton'))).split(' ').map(Number);
    const ratio = await page.evaluate(() => { const c = document.getElementById('game'); return c.width / c.clientWidth; });
    const height = await page.evaluate(() => document.getElementById('game').height);
    await page.touchscreen.tap((x + w / 2) / ratio, (height - y - h / 2) / ratio);
    // Ten seconds of play, a shot every 0.4 s, while the page notes its frames.
    const intervals = page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => { times.push(t); if (times.length < 600) requestAnimationFrame(step); else done(times); };
      requestAnimationFrame(step);
    }));
    const size = page.viewportSize();
    const shooting = (async () => {
      for (let i = 0; i < 25; ++i) {
        await page.waitForTimeout(400);
        await page.touchscreen.tap(size.width / 2, size.height / 2);
      }
    })();
    const times = await intervals;
    await shooting;
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const mean = gaps.reduce((s, g) => s + g, 0) / gaps.length;
    console.log(`frame interval during play: mean ${mean.toFixed(2)} ms, 95th percentile ${gaps[Math.floor(gaps.length * 0.95)].toFixed(2)} ms, worst ${gaps[gaps.length - 1].toFixed(2)} ms`);
    // The engine's table of the last ten seconds: a header, then a row per phase.
    const header = log.map((l) => /^frame phase/.test(l)).lastIndexOf(true);
    const table = log.slice(header, header + 11);
    const total = table.slice(1).reduce((sum, row) => sum + Number(row.trim().split(/\s{2,}/)[1]), 0);
    console.log(table.join('\n'));
    console.log(`engine frame during play (all phases, canvas commands included): mean ${total.toFixed(3)} ms`);
  } finally {
    await browser.close();
  }
}

sizes();
const server = await serve(site);
try {
  await startTimes(server);
  await play(server);
} finally {
  await server.close();
}
