// The browser build end to end, in headless Chromium on a phone's touch screen: the site in
// build/web/site (or $PINDRIFT_SITE), screenshots in build/web/e2e (or $PINDRIFT_SHOTS).
//   node --test e2e.test.mjs
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, logged, open, serve } from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.PINDRIFT_SITE || join(root, 'build/web/site');
const shots = process.env.PINDRIFT_SHOTS || join(root, 'build/web/e2e');
mkdirSync(shots, { recursive: true });

// The game's own log lines for a level's start and win.
const started = (n) => new RegExp(`^关卡开始${n}$`);
const won = (n) => new RegExp(`^关卡胜利${n}$`);
// Level 1 has six dots to shoot and none on the ring.
const levelOneDots = 6;

let server;
before(async () => { server = await serve(site); });
after(async () => { await server?.close(); });

// Where an object of the game is, in the page's CSS pixels (the game answers in canvas pixels
// from the bottom left).
async function centreOf(page, name) {
  const answer = await page.evaluate((n) => window.pindrift.ask('where ' + n), name);
  assert.ok(answer, `${name} is not shown`);
  const [x, y, w, h] = answer.split(' ').map(Number);
  return page.evaluate(([cx, cy]) => {
    const c = document.getElementById('game');
    const ratio = c.width / c.clientWidth;
    return { x: cx / ratio, y: (c.height - cy) / ratio };
  }, [x + w / 2, y + h / 2]);
}

async function tap(page, at) { await page.touchscreen.tap(at.x, at.y); }

async function tapButton(page, name) { await tap(page, await centreOf(page, name)); }

// A tap in the middle of the screen: a shot.
async function shoot(page) {
  const size = page.viewportSize();
  await tap(page, { x: size.width / 2, y: size.height / 2 });
}

async function startGame(context, url = server.url) {
  const game = await open(context, url);
  await logged(game.log, /^Display: first frame drawn/);
  return game;
}

// From the main screen: Play, then every dot of level 1, a shot at a time.
async function winLevelOne({ page, log }, name) {
  await tapButton(page, 'PlayButton');
  await logged(log, started(1));
  for (let i = 0; i < levelOneDots; ++i) {
    await page.waitForTimeout(400);
    await shoot(page);
  }
  await logged(log, won(1));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(shots, name) });
}

function stored(page, key) { return page.evaluate((k) => localStorage.getItem('pindrift/' + k), key); }

test('the game starts, a tap is one shot, level 1 is won and the progress survives a reload', async () => {
  const browser = await launch();
  try {
    const game = await startGame(browser.context);
    const { page, log } = game;
    await page.waitForTimeout(500);
    await page.screenshot({ path: join(shots, 'main-screen.png') });

    await tapButton(page, 'PlayButton');
    await logged(log, started(1));
    // One dot short: were a tap two shots (the touch and the browser's mouse press made of it), the
    // level would be won by now.
    for (let i = 0; i < levelOneDots - 1; ++i) {
      await page.waitForTimeout(400);
      await shoot(page);
    }
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'one-dot-left.png') });
    assert.equal(log.filter((l) => won(1).test(l)).length, 0, 'level 1 was won before its sixth shot');
    await shoot(page);
    await logged(log, won(1));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'level-2.png') });

    const prefs = JSON.parse(await stored(page, 'prefs.json'));
    assert.equal(prefs.LEVEL_PLAYED, 2);
    assert.equal(prefs.LEVEL, 2);
    assert.match(await stored(page, 'analytics.jsonl'), /"name":"level1"/);

    // The same browser later: the main screen's Play starts level 2.
    log.length = 0;
    await page.reload();
    await logged(log, /^Display: first frame drawn/);
    await tapButton(page, 'PlayButton');
    await logged(log, started(2));
  } finally {
    await browser.close();
  }
});

test('a hidden page is the background, at once, and shown again it comes back', async () => {
  const browser = await launch();
  try {
    const { page, log } = await startGame(browser.context);
    await tapButton(page, 'PlayButton');
    await logged(log, started(1));
    // Headless Chromium keeps every page visible; the page is told it is hidden as a phone's
    // browser tells it when the player leaves for another app.
    const seen = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      // Asked in the same turn: no animation frame has run since.
      return window.pindrift.ask('background');
    }, hidden);
    assert.equal(await seen(true), '1');
    await logged(log, /^page hidden: the game goes to the background$/);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.pindrift.ask('background')), '1');

    await seen(false);
    await logged(log, /^page shown: the game comes back$/);
    await page.waitForFunction(() => window.pindrift.ask('background') === '0');
  } finally {
    await browser.close();
  }
});

test('after one visit the game loads with no network and level 1 is won', async () => {
  const browser = await launch();
  const own = await serve(site);
  try {
    const first = await startGame(browser.context, own.url);
    // The offline copy is complete once the worker is active.
    await first.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await first.page.close();
    await own.close();

    const offline = await startGame(browser.context, own.url);
    await winLevelOne(offline, 'offline-level-2.png');
  } finally {
    await own.close();
    await browser.close();
  }
});

test('a save that the browser refuses is logged and the game goes on', async () => {
  const browser = await launch();
  try {
    const { page, log } = await startGame(browser.context);
    // Fill the page's local storage to the last character it takes.
    await page.evaluate(() => {
      let low = 0, high = 64 * 1024 * 1024;
      while (low < high) {
        const mid = Math.ceil((low + high) / 2);
        try {
          localStorage.setItem('filler', 'x'.repeat(mid));
          low = mid;
        } catch {
          high = mid - 1;
        }
      }
      localStorage.setItem('filler', 'x'.repeat(low));
    });
    await tapButton(page, 'PlayButton');
    await logged(log, started(1));
    await logged(log, /^preferences: could not save the browser's local storage, key pindrift\/prefs\.json: the browser refused the write \(QuotaExceededError/);
    await shoot(page);
    await page.waitForTimeout(500);
    assert.ok(!log.some((l) => /^page error/.test(l)), log.join('\n'));
  } finally {
    await browser.close();
  }
});

test("the maker's site opens in a new tab from the settings panel", async () => {
  const browser = await launch();
  try {
    // The site is answered here: nothing leaves this machine.
    await browser.context.route('https://www.trelvik.com/**', (route) => route.fulfill({ body: 'the site' }));
    const { page, log } = await startGame(browser.context);
    await tapButton(page, 'SettingButton');
    await page.waitForTimeout(800);
    const opened = browser.context.waitForEvent('page');
    await tapButton(page, 'SettingWebsite');
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(tab.url(), 'https://www.trelvik.com/');
    assert.ok(!log.some((l) => /cannot open/.test(l)), log.join('\n'));
  } finally {
    await browser.close();
  }
});

test('texts of every language are shaped by the browser', async () => {
  const browser = await launch();
  try {
    for (const language of ['Arabic', 'Hindi', 'Japanese']) {
      const { page, log } = await startGame(browser.context, `${server.url}?lang=${language}`);
      await logged(log, new RegExp(`^changelanguage ${language}$`));
      await page.waitForTimeout(500);
      await page.screenshot({ path: join(shots, `main-screen-${language}.png`) });
      await page.close();
    }
    const { page } = await startGame(browser.context);
    await tapButton(page, 'LanguageButton');
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(shots, 'languages.png') });
  } finally {
    await browser.close();
  }
});
