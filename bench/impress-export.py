#!/usr/bin/python3
# Exports every slide of a presentation to PNG with the office suite's own graphic export, as a
# user's script would: starts the suite headless on the profile given, opens the deck hidden,
# writes OUTDIR/slide-<n>.png at WIDTHxHEIGHT pixels for each slide, n counting from 1, and
# ends the suite. Needs the suite's Python bridge (the uno module).
# Usage: impress-export.py PROFILE DECK OUTDIR WIDTH HEIGHT
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

CONNECT_TIMEOUT_S = 60


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + CONNECT_TIMEOUT_S
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except NoConnectException:
            if office.poll() is not None or time.monotonic() > deadline:
                raise
            time.sleep(0.02)


def export(ctx, deck, outdir, width, height):
    smgr = ctx.ServiceManager
    desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(deck)), "_blank", 0,
                                       (prop("Hidden", True),))
    pages = doc.getDrawPages()
    size = uno.Any("[]com.sun.star.beans.PropertyValue",
                   (prop("PixelWidth", width), prop("PixelHeight", height)))
    for i in range(pages.getCount()):
        exporter = smgr.createInstanceWithContext("com.sun.star.drawing.GraphicExportFilter", ctx)
        exporter.setSourceDocument(pages.getByIndex(i))
        target = uno.systemPathToFileUrl(os.path.join(os.path.abspath(outdir), f"slide-{i + 1}.png"))
        uno.invoke(exporter, "filter", ((prop("URL", target), prop("MediaType", "image/png"),
                                         PropertyValue("FilterData", 0, size, 0)),))
    doc.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the suite


def main():
    if len(sys.argv) != 6:
        print(__doc__ or "usage: impress-export.py PROFILE DECK OUTDIR WIDTH HEIGHT", file=sys.stderr)
        return 2
    profile, deck, outdir, width, height = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    os.makedirs(outdir, exist_ok=True)
    pipe = f"lumora-bench-{os.getpid()}"
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                               f"-env:UserInstallation={uno.systemPathToFileUrl(os.path.abspath(profile))}",
                               f"--accept=pipe,name={pipe};urp;StarOffice.ComponentContext"],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        export(connect(pipe, office), deck, outdir, width, height)
        return 0 if office.wait(timeout=120) == 0 else 1
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()


if __name__ == "__main__":
    sys.exit(main())
