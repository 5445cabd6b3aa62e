// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Start-up in Chromium: the site's page against the floor page, alternated,
// each run a first visit in a context of its own (nothing cached), served
// gzipped from localhost. One key=value line per run and page:
//   usable_ms  navigation start to the window usable (its "usable" mark: the
//              controls made and placed, the first field focused)
//   shown_ms   navigation start to the first frame after that
//   paint_ms   navigation start to the first contentful paint
//   load_ms    navigation start to the load event
//   bytes      bytes transferred (encoded), all requests of the page, RUXAMO's
//              module (loaded after the window) included
//   node web.js SITE_DIR FLOOR_HTML RUNS OUT_DIR [phone]
// With "phone", both pages are visited on a phone's screen (360 x 740 at
// device scale 3, touch), where RUXAMO's window is in one column.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('../../tests/web/cdp.js');
const { serve } = require('../../tests/web/serve.js');

const [site_dir, floor_html, runs, out, view] = process.argv.slice(2);

async function measure(browser, url) {
    const page = await browser.new_page();
    let bytes = 0;
    const off = browser.on((m, p, s) => {
        if (s === page.sessionId && m === 'Network.loadingFinished') bytes += p.encodedDataLength;
    });
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (view === 'phone') await page.emulate({ width: 360, height: 740, scale: 3, mobile: true, touch: true });
    await page.goto(url);
    await page.until("performance.getEntriesByName('shown').length > 0", 20000);
    await page.until("performance.getEntriesByName('first-contentful-paint').length > 0", 20000);
    const t = await page.evaluate(`({ usable: performance.getEntriesByName('usable')[0].startTime,
        shown: performance.getEntriesByName('shown')[0].startTime,
        paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        load: performance.getEntriesByType('navigation')[0].loadEventStart })`);
    // What the page transfers in all: RUXAMO's module comes after the window.
    await page.until("!document.querySelector('.window') || document.documentElement.dataset.module === 'ready'", 20000);
    await new Promise((r) => setTimeout(r, 50));
    off();
    await page.close();
    return `usable_ms=${t.usable.toFixed(1)} shown_ms=${t.shown.toFixed(1)} paint_ms=${t.paint.toFixed(1)} load_ms=${t.load.toFixed(1)} bytes=${bytes}\n`;
}

(async () => {
    const root = fs.mkdtempSync(path.join(out, 'root-'));
    fs.cpSync(site_dir, path.join(root, 'site'), { recursive: true });
    fs.copyFileSync(floor_html, path.join(root, 'floor.html'));
    const server = await serve(root, { gzip: true });
    const browser = Browser.launch();
    const ruxamo = server.origin + '/site/', floor = server.origin + '/floor.html';
    // One warm-up each (the browser's own start, disk cache of the files).
    await measure(browser, floor);
    await measure(browser, ruxamo);
    for (let i = 0; i < Number(runs); ++i) {
        fs.appendFileSync(path.join(out, 'floor.txt'), await measure(browser, floor));
        fs.appendFileSync(path.join(out, 'ruxamo.txt'), await measure(browser, ruxamo));
    }
    await browser.close();
    server.server.close();
    fs.rmSync(root, { recursive: true, force: true });
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
