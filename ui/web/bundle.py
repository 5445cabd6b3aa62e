#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Puts the page together from the front end's modules and the module's glue.

bundle.py site   OUT_DIR  BUILT_JSON GLUE WASM SRC_DIR ICON ICON192 ICON512
bundle.py single OUT_HTML BUILT_JSON GLUE SRC_DIR ICON

BUILT_JSON is what ui/web/describe.js took from the window module.

The modules are concatenated in dependency order, without their import and
export lines, into one module script, inline in the page with the style, so
that the window's first paint waits for no other file; the page's
Content-Security-Policy names that script and style by hash. On the site the
module's glue stays its own file, imported once the window is shown; in the
single file it comes first in the script.
"""
import base64
import hashlib
import json
import os
import re
import shutil
import sys

MODULES = [
    "platform/web/announce.js",
    "platform/web/form.js",
    "platform/web/message_box.js",
    "platform/web/shell.js",
    "platform/web/application.js",
    "ui/web/u_tva.js",
    "ui/web/entry.js",
]

# Each module's own licence lines stay at the top of the bundle, once.
HEADER = ("// SPDX-License-Identifier: GPL-3.0-or-later\n"
          "// Copyright (C) 2026 The RUXAMO authors\n")

# Same-origin only, the page's own script and style by hash, wasm compiled
# from the served file.
def site_csp(script, style):
    return (f"default-src 'none'; script-src 'self' {sha256(script)} 'wasm-unsafe-eval'; "
            f"style-src {sha256(style)}; img-src 'self'; manifest-src 'self'; connect-src 'self'; "
            "worker-src 'self'; base-uri 'none'; form-action 'none'")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def strip_module(text):
    out = []
    for line in text.splitlines():
        if re.match(r"^import .* from '.*';$", line):
            continue
        if line.startswith("// SPDX-License-Identifier") or line.startswith("// Copyright (C)"):
            continue
        out.append(re.sub(r"^export (?=(async )?(function|class|const|let)\b)", "", line))
    return "\n".join(out) + "\n"


# How entry.js asks for the module on the site; the single file has its glue inline.
IMPORT_GLUE = "import('./ruxamo.js').then((glue) => glue.default())"


def app_script(src, built, glue=None):
    parts = [HEADER]
    if glue:
        glue, count = re.subn(r"\nexport default (\w+);\s*$", "\n", read(glue))
        if count != 1:
            sys.exit("bundle.py: the glue does not end with its default export")
        parts.append(glue)
    parts.append("// What the window module gave at build time\nconst built = " +
                 json.dumps(built, ensure_ascii=False, separators=(",", ":")) + ";\n")
    for module in MODULES:
        parts.append(f"// {module}\n" + strip_module(read(os.path.join(src, module))))
    script = "\n".join(parts)
    if IMPORT_GLUE not in script:
        sys.exit("bundle.py: entry.js no longer asks for the glue as expected")
    return script.replace(IMPORT_GLUE, "create_u_tva()") if glue else script


def page(src, built, csp, head):
    text = read(os.path.join(src, "ui/web/index.html.in"))
    return (text.replace("@CSP@", csp).replace("@CAPTION@", built["description"]["caption"])
            .replace("@HEAD@", head))


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def site(out, built, glue, wasm, src, icon, icon192, icon512):
    os.makedirs(out, exist_ok=True)
    script = app_script(src, built).replace("</script", "<\\/script")
    style = read(os.path.join(src, "platform/web/style.css"))
    shutil.copyfile(glue, os.path.join(out, "ruxamo.js"))
    shutil.copyfile(wasm, os.path.join(out, "ruxamo.wasm"))
    for path, name in ((icon, "ruxamo.svg"), (icon192, "ruxamo-192.png"), (icon512, "ruxamo-512.png")):
        shutil.copyfile(path, os.path.join(out, name))
    head = "\n".join([
        '<link rel="manifest" href="ruxamo.webmanifest">',
        '<link rel="icon" href="ruxamo.svg" type="image/svg+xml">',
        # Safari's "Sur l'écran d'accueil" takes its icon from here, in PNG.
        '<link rel="apple-touch-icon" href="ruxamo-192.png">',
        f"<style>{style}</style>",
        # The module's glue and .wasm are not preloaded: asked for beside the
        # page they slowed the window's start, and only the commands wait for them.
        f'<script type="module">{script}</script>',
    ])
    write(os.path.join(out, "index.html"), page(src, built, site_csp(script, style), head))
    manifest = read(os.path.join(src, "ui/web/ruxamo.webmanifest.in"))
    manifest = manifest.replace("@CAPTION@", built["description"]["caption"]).replace(
        "@DESCRIPTION@", built["description"]["description"])
    json.loads(manifest)
    write(os.path.join(out, "ruxamo.webmanifest"), manifest)

    files = ["./", "index.html", "ruxamo.js", "ruxamo.wasm", "ruxamo.webmanifest",
             "ruxamo.svg", "ruxamo-192.png", "ruxamo-512.png"]
    digest = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    worker = read(os.path.join(src, "platform/web/sw.js.in"))
    worker = worker.replace("@VERSION@", built["description"]["version"] + "-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(files))
    write(os.path.join(out, "sw.js"), worker)


def single(out, built, glue, src, icon):
    script = app_script(src, built, glue).replace("</script", "<\\/script")
    style = read(os.path.join(src, "platform/web/style.css"))
    with open(icon, "rb") as f:
        icon_uri = "data:image/svg+xml;base64," + base64.b64encode(f.read()).decode()
    # The glue first tries to fetch its embedded data: URL, then decodes it itself.
    csp = (f"default-src 'none'; script-src {sha256(script)} 'wasm-unsafe-eval'; "
           f"style-src {sha256(style)}; img-src data:; connect-src data:; base-uri 'none'; "
           "form-action 'none'")
    head = "\n".join([
        f'<link rel="icon" href="{icon_uri}" type="image/svg+xml">',
        f"<style>{style}</style>",
        f'<script type="module">{script}</script>',
    ])
    write(out, page(src, built, csp, head))


def main(argv):
    built = json.loads(read(argv[3]))
    if argv[1] == "site":
        site(argv[2], built, *argv[4:])
    elif argv[1] == "single":
        single(argv[2], built, *argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
