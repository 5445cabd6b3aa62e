// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A plain static server for the site, as any would serve it: files by path,
// their types, nothing else. Notes each request.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Resolves with {server, origin, requests}.
function serve(root, { gzip = false } = {}) {
    const requests = [];
    const compressed = new Map();
    const server = http.createServer((req, res) => {
        requests.push(req.url);
        let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        if (name.endsWith('/')) name += 'index.html';
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404);
            res.end();
            return;
        }
        const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
        let body = fs.readFileSync(file);
        if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
            // Compressed once, as a real server keeps its .gz files: no
            // compression time in what a page waits for.
            const key = file + ':' + fs.statSync(file).mtimeMs;
            if (!compressed.has(key)) compressed.set(key, require('zlib').gzipSync(body, { level: 9 }));
            body = compressed.get(key);
            headers['Content-Encoding'] = 'gzip';
        }
        res.writeHead(200, headers);
        res.end(body);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
        resolve({ server, origin: `http://127.0.0.1:${server.address().port}`, requests })));
}

module.exports = { serve };
