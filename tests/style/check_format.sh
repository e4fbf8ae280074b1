#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the tree does not follow the
# house style in .clang-format (run clang-format -i on them to mend it).
set -euo pipefail
root=${1:?usage: check_format.sh SOURCE_DIR}
cd "$root"
mapfile -d '' files < <(find engine windows tools tests bench \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -ne 0 ]; then
  printf 'not in the house style (clang-format -i FILE):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} sources follow .clang-format"
