// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's pages in Debian's Chromium, driven by playwright-core: the class page and a
// learner's page at 1280 x 800 and at a phone's width, each grid cell's colour sampled at its
// centre against the state the cell names, nothing wider than the phone's screen, and
// axe-core's rules with no violation. With "shots", only pictures of both pages are taken.
//
// node browser_pages.js MODULES CHROMIUM PAGES OUT [check|shots] [NAME]
//   MODULES  the folder whose node_modules hold the packages of tests/package.json
//   CHROMIUM the browser to drive
//   PAGES    the folder orlimo --report --html wrote
//   OUT      where the pictures go (NAME-class-WIDTH.png, NAME-learner-WIDTH.png)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const [modules, browserPath, pagesDir, outDir, mode = 'check', name = 'pages'] =
    process.argv.slice(2);
const { chromium } = require(path.join(modules, 'node_modules', 'playwright-core'));
const axePath = path.join(modules, 'node_modules', 'axe-core', 'axe.min.js');

// The colour each state is drawn in, written out here on their own: the palette the pages
// promise (colour-blind safe), not read from the pages' style.
const stateColours = {
    unseen: [0xe8, 0xe8, 0xe8],
    learning: [0xf0, 0xe4, 0x42],
    fluent: [0x00, 0x72, 0xb2],
    missed: [0xd5, 0x5e, 0x00],
};
const viewports = [
    { width: 1280, height: 800 },
    { width: 390, height: 844 },
];

let failures = 0;
function fail(message) {
    console.error(`FAIL: ${message}`);
    failures += 1;
}

// The first learner page in the folder, in the order of their names.
function learnerPage() {
    const pages = fs.readdirSync(pagesDir)
        .filter((file) => file.endsWith('.html') && file !== 'index.html' && file !== 'print.html')
        .sort();
    return pages[0];
}

// The colours of the screenshot at the points, read by drawing it on a canvas in a page of
// its own.
async function coloursAt(context, png, points) {
    const page = await context.newPage();
    await page.setContent('<canvas></canvas>');
    const colours = await page.evaluate(async ({ data, points }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.querySelector('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const drawing = canvas.getContext('2d', { willReadFrequently: true });
        drawing.drawImage(image, 0, 0);
        return points.map(([x, y]) => Array.from(drawing.getImageData(x, y, 1, 1).data.slice(0, 3)));
    }, { data: png.toString('base64'), points });
    await page.close();
    return colours;
}

async function checkGrid(context, page, label) {
    const cells = await page.evaluate(() => Array.from(document.querySelectorAll('td[data-state]'))
        .map((cell) => {
            const box = cell.getBoundingClientRect();
            return {
                state: cell.dataset.state,
                x: Math.round(box.left + box.width / 2 + window.scrollX),
                y: Math.round(box.top + box.height / 2 + window.scrollY),
                text: cell.querySelector('.sr').textContent,
            };
        }));
    if (cells.length < 390) {
        fail(`${label}: ${cells.length} cells with a state, not the 390 facts of four grids`);
    }
    const png = await page.screenshot({ fullPage: true });
    const colours = await coloursAt(context, png, cells.map((cell) => [cell.x, cell.y]));
    let wrong = 0;
    cells.forEach((cell, index) => {
        const expected = stateColours[cell.state];
        const seen = colours[index];
        const near = expected && expected.every((value, at) => Math.abs(value - seen[at]) <= 6);
        if (!near) {
            wrong += 1;
            if (wrong <= 5) {
                fail(`${label}: "${cell.text}" is ${cell.state} but drawn rgb(${seen}) at ` +
                    `${cell.x},${cell.y}`);
            }
        }
    });
    if (wrong > 5) {
        fail(`${label}: ${wrong} cells in all are not drawn in their state's colour`);
    }
    console.log(`${label}: ${cells.length} cells sampled, ${wrong} wrong`);
    // Hovering over a missed fact shows its words, tries and last time among them.
    const missed = page.locator('td[data-state="missed"]').first();
    await missed.hover();
    const shown = await missed.evaluate((cell) => {
        const words = cell.querySelector('.sr');
        const box = words.getBoundingClientRect();
        return { width: box.width, height: box.height, text: words.textContent };
    });
    if (shown.width < 40 || shown.height < 8 || !/missed, \d+ tr/.test(shown.text)) {
        fail(`${label}: hovering shows ${shown.width}x${shown.height} of "${shown.text}"`);
    }
}

async function checkAccessibility(page, label) {
    await page.addScriptTag({ path: axePath });
    const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    for (const violation of results.violations) {
        fail(`${label}: axe ${violation.id} (${violation.impact}): ${violation.help}: ` +
            violation.nodes.slice(0, 3).map((node) => node.target.join(' ')).join('; '));
    }
    console.log(`${label}: axe found ${results.violations.length} violations`);
}

async function main() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orlimo-chromium-'));
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0) {
        // Chromium's sandbox refuses to run as root.
        args.push('--no-sandbox');
    }
    const learner = learnerPage();
    try {
        for (const viewport of viewports) {
            const context = await chromium.launchPersistentContext(profile, {
                executablePath: browserPath, headless: true, args, viewport,
                deviceScaleFactor: 1, offline: true,
            });
            try {
                for (const [kind, file] of [['class', 'index.html'], ['learner', learner]]) {
                    const page = await context.newPage();
                    const label = `${file} at ${viewport.width}x${viewport.height}`;
                    await page.goto(`file://${path.resolve(pagesDir, file)}`);
                    if (mode === 'shots') {
                        await page.screenshot({
                            path: path.join(outDir, `${name}-${kind}-${viewport.width}.png`),
                            fullPage: kind === 'learner' || viewport.width < 1000,
                        });
                        await page.close();
                        continue;
                    }
                    await page.screenshot({ path: path.join(outDir, `${kind}-${viewport.width}.png`) });
                    // Nothing but the class table's own scrolled box is wider than the screen.
                    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
                    if (wide > viewport.width) {
                        fail(`${label}: the page is ${wide} pixels wide`);
                    }
                    if (kind === 'learner') {
                        await checkGrid(context, page, label);
                    }
                    await checkAccessibility(page, label);
                    await page.close();
                }
            } finally {
                await context.close();
            }
        }
    } finally {
        fs.rmSync(profile, { recursive: true, force: true });
    }
    if (failures > 0) {
        console.error(`${failures} failures`);
        process.exit(1);
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
