#!/bin/sh
# run_scenario.sh LANTRENS SCENARIO: one scenario with fresh documents and data folders.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/lantrens-headless-XXXXXX") || exit 2
mkdir -p "$dir/Documents" "$dir/data"
LANTRENS_DOCUMENTS_DIR="$dir/Documents" XDG_DATA_HOME="$dir/data" "$1" --headless --scenario "$2"
status=$?
rm -rf "$dir"
exit $status
