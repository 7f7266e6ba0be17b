#!/usr/bin/env bash
# Prints the Wine architecture the tests can run here: "win32" when this kernel
# runs 32-bit Linux programs (Wine's 32-bit loader starts), else "win64".
# Some kernels are booted without 32-bit emulation; there the Windows tiers run
# the 64-bit build of the same sources, and the shipped 32-bit build is still
# compiled and linked in the same run.
if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo win32; else echo win64; fi
