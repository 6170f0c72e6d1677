#!/usr/bin/env bash
# Checks that scripts/install-deps.sh names every Debian package a build tree uses.
#   check-deps.sh BUILD_DIR
# CHECK_DEPS_LIST=FILE reads the package list from FILE (one a line) instead (the check's own
# test uses it to show that a gap is found).
#
# What is checked:
#   - every file and folder the configure step found, read from BUILD_DIR/CMakeCache.txt: the
#     libraries, headers and package folders of find_library / find_path / find_package, the
#     libraries pkg-config named, the include and library folders pkg-config gave, the compilers
#     and the build tool (the compilers' own helper tools, ar, nm, strip..., are left out: they
#     come with the compiler);
#   - every shared library the executables of the tree are linked with (their NEEDED entries,
#     resolved as the dynamic loader resolves them).
# Each path is resolved to its Debian package with dpkg -S, and so is every hop of a symlink
# chain (libSDL2.so -> libSDL2-2.0.so.0.2600.5).
#
# Which packages pass:
#   1. a package in the install list;
#   2. a package of the base system, present on every Debian installation: Essential ones,
#      those of priority "required", and everything they depend on (Depends, Pre-Depends), as
#      installed here (libc6, libstdc++6, libgcc-s1, zlib1g...);
#   3. a direct dependency (Depends, Pre-Depends) of a package of 1: installing the listed
#      package installs it (libsdl2-dev brings libsdl2-2.0-0, the metapackage libboost-dev brings
#      libboost1.74-dev); and for a hop of a symlink chain, a direct dependency of the package
#      that ships the link. Dependencies of dependencies do not count: a package the build uses
#      only because some unlisted package happened to pull it in is the gap this check finds.
# A folder shared by several packages (/usr/include) passes when one of its owners passes.
# Paths inside the source or build tree are ours and skipped. A path no package owns fails.
#
# Exit code: 0 all passed; 1 a package is missing from the list (each one named with the file
# that needs it); 2 usage; 77 not a Debian system (no dpkg), reported as skipped by CTest.
set -euo pipefail

if (($# != 1)) || [[ ! -f "$1/CMakeCache.txt" ]]; then
  echo "usage: check-deps.sh BUILD_DIR (a configured tree with CMakeCache.txt)" >&2
  exit 2
fi
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "check-deps: no dpkg-query here (not Debian); skipped"
  exit 77
fi
BUILD=$(cd "$1" && pwd -P)
SRC=$(cd "$(dirname "$0")/.." && pwd -P)

declare -A LISTED=() BASE=() DIRECT=() OWNERS=()
while read -r p; do [[ -n "$p" ]] && LISTED[$p]=1; done < <(if [[ -n "${CHECK_DEPS_LIST:-}" ]]; then cat "$CHECK_DEPS_LIST"; else bash "$SRC/scripts/install-deps.sh" --list; fi)

# Installed packages: name, essential, priority, dependencies (names only, versions and
# architecture qualifiers dropped, every alternative kept).
DB=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Priority}\t${Pre-Depends}, ${Depends}\n' |
  awk -F'\t' '$1 ~ /^ii/ {
    deps = $5; gsub(/\([^)]*\)/, "", deps); gsub(/:[a-z0-9]+/, "", deps); gsub(/[|,]/, " ", deps)
    print $2 "\t" $3 "\t" $4 "\t" deps }')

# The base system: Essential and required packages, closed over their dependencies.
mapfile -t base < <(awk -F'\t' '
  { deps[$1] = $4; if ($2 == "yes" || $3 == "required") { queue[++n] = $1; seen[$1] = 1 } }
  END {
    for (i = 1; i <= n; i++) {
      m = split(deps[queue[i]], d, " ")
      for (j = 1; j <= m; j++)
        if (!(d[j] in seen) && (d[j] in deps)) { seen[d[j]] = 1; queue[++n] = d[j] }
    }
    for (p in seen) print p
  }' <<<"$DB")
for p in "${base[@]}"; do BASE[$p]=1; done

# Direct dependencies of the listed packages, and of every package (for symlink hops).
declare -A DEPS=()
while IFS=$'\t' read -r name _ _ deps; do
  DEPS[$name]=" $deps "
  [[ -n "${LISTED[$name]:-}" ]] || continue
  for d in $deps; do DIRECT[$d]=1; done
done <<<"$DB"

# path<TAB>kind<TAB>why: kind "named" (asked for by the build), "found" (resolved for it) or
# "link:PATH" (the target of the symlink PATH).
CANDIDATES=()
add() {   # add PATH KIND WHY
  local path=$1
  [[ "$path" == /* && -e "$path" ]] || return 0
  case "$path" in "$BUILD"/* | "$SRC"/*) return 0 ;; esac
  CANDIDATES+=("$path"$'\t'"$2"$'\t'"$3")
}

while IFS= read -r line; do
  [[ "$line" =~ ^([A-Za-z0-9_.+-]+):([A-Z]+)=(.*)$ ]] || continue
  name=${BASH_REMATCH[1]} type=${BASH_REMATCH[2]} value=${BASH_REMATCH[3]}
  kind=""
  case "$type" in
    FILEPATH | PATH) kind=named ;;
    STRING) [[ "$name" == CMAKE_C_COMPILER || "$name" == CMAKE_CXX_COMPILER ]] && kind=named ;;
    INTERNAL)
      # pkg-config's folders for the modules asked for (not the STATIC_ variants, which list
      # the private dependencies of a static link that this build does not do).
      if [[ "$name" =~ _(INCLUDE_DIRS|LIBRARY_DIRS)$ && ! "$name" =~ _STATIC_ ]]; then kind=found; fi ;;
  esac
  [[ -n "$kind" ]] || continue
  if [[ "$name" == CMAKE_* ]]; then
    case "$name" in
      CMAKE_C_COMPILER | CMAKE_CXX_COMPILER | CMAKE_MAKE_PROGRAM) ;;
      *) continue ;;
    esac
  fi
  IFS=';' read -r -a parts <<<"$value"
  for part in "${parts[@]}"; do add "$part" "$kind" "$name (CMakeCache.txt)"; done
done <"$BUILD/CMakeCache.txt"

# Shared libraries of every executable of the tree, resolved as the loader does.
while IFS= read -r -d '' exe; do
  [[ "$(head -c 4 "$exe" 2>/dev/null | od -An -c | tr -d ' ')" == "177ELF" ]] || continue
  # Only the executable's own NEEDED entries: the libraries those load are their packages'
  # business (SDL's X11 and sound libraries come with libsdl2-2.0-0).
  needed=" $(readelf -d "$exe" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | tr '\n' ' ')"
  while read -r lib arrow path _; do
    [[ "$arrow" == "=>" && "$path" == /* && "$needed" == *" $lib "* ]] &&
      add "$path" found "$lib, linked by ${exe#"$BUILD"/}"
  done < <(ldd "$exe" 2>/dev/null || true)
done < <(find "$BUILD" -path "$BUILD/CMakeFiles" -prune -o -type f -perm -u+x -print0)

# Every hop of a symlink chain is checked too: the link's package must bring the target's.
EXPANDED=()
for c in "${CANDIDATES[@]}"; do
  IFS=$'\t' read -r path kind why <<<"$c"
  EXPANDED+=("$path"$'\t'"$kind"$'\t'"$why")
  hop=$path
  for _ in 1 2 3 4 5 6 7 8; do
    [[ -L "$hop" ]] || break
    target=$(readlink "$hop")
    [[ "$target" == /* ]] || target="$(dirname "$hop")/$target"
    target=$(realpath -s "$target")
    EXPANDED+=("$target"$'\t'"link:$hop"$'\t'"$why, through the link $hop")
    hop=$target
  done
done

# Owners of every distinct path, in one dpkg call. dpkg knows files by the path their package
# ships them under: on a merged-/usr system /usr/lib/x is also tried as /lib/x and back.
mapfile -t paths < <(for c in "${EXPANDED[@]}"; do printf '%s\n' "${c%%$'\t'*}"; done | sort -u)
alt_of() {
  case "$1" in
    /usr/lib/* | /usr/bin/* | /usr/sbin/*) printf '%s\n' "${1#/usr}" ;;
    /lib/* | /lib64/* | /bin/* | /sbin/*) printf '/usr%s\n' "$1" ;;
  esac
}
query=()
for p in "${paths[@]}"; do
  query+=("$p")
  a=$(alt_of "$p")
  [[ -n "$a" ]] && query+=("$a")
done
if ((${#query[@]})); then
  while IFS= read -r line; do
    [[ "$line" == *": /"* ]] || continue
    pkgs=${line%%: /*}
    path="/${line#*: /}"
    pkgs=${pkgs//:amd64/}
    pkgs=${pkgs//:all/}
    pkgs=${pkgs//:i386/}
    pkgs=${pkgs//,/}
    for q in $pkgs; do
      [[ " ${OWNERS[$path]:-} " == *" $q "* ]] || OWNERS[$path]="${OWNERS[$path]:-} $q"
    done
  done < <(dpkg -S "${query[@]}" 2>/dev/null || true)
fi

owners_of() {   # owners_of PATH: the packages that ship PATH (or its merged-/usr twin)
  local o="${OWNERS[$1]:-}" a
  if [[ -z "$o" ]]; then
    a=$(alt_of "$1")
    [[ -n "$a" ]] && o="${OWNERS[$a]:-}"
  fi
  printf '%s' "$o"
}

passes() {   # passes PACKAGE KIND
  [[ -n "${LISTED[$1]:-}" || -n "${BASE[$1]:-}" || -n "${DIRECT[$1]:-}" ]] && return 0
  # A symlink's target may come from a dependency of the package that ships the link.
  if [[ "$2" == link:* ]]; then
    local l
    for l in $(owners_of "${2#link:}"); do
      [[ "${DEPS[$l]:-}" == *" $1 "* ]] && return 0
    done
  fi
  return 1
}

failures=0
declare -A REPORTED=()
for c in "${EXPANDED[@]}"; do
  IFS=$'\t' read -r path kind why <<<"$c"
  owners=$(owners_of "$path")
  if [[ -z "$owners" ]]; then
    # A folder no package ships as such (made by a maintainer script, say) is judged by what it
    # holds; a file nobody ships is not from a package at all.
    [[ -d "$path" ]] && continue
    key="none:$path"
    [[ -n "${REPORTED[$key]:-}" ]] && continue
    REPORTED[$key]=1
    echo "check-deps: $path ($why) belongs to no Debian package"
    failures=$((failures + 1))
    continue
  fi
  ok=""
  for o in $owners; do
    if passes "$o" "$kind"; then ok=1; break; fi
  done
  [[ -n "$ok" ]] && continue
  key="$owners"
  [[ -n "${REPORTED[$key]:-}" ]] && continue
  REPORTED[$key]=1
  echo "check-deps: $path ($why) comes from the package(s)$owners, which scripts/install-deps.sh does not list"
  failures=$((failures + 1))
done

if ((failures)); then
  echo "check-deps: $failures package(s) missing from scripts/install-deps.sh"
  exit 1
fi
echo "check-deps: ${#paths[@]} paths checked; every package is in scripts/install-deps.sh or the base system"
