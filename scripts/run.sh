#!/usr/bin/env bash
# Sets up, builds and starts Kestrelbox. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec ./build/kestrelbox "$@"
