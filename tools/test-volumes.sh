#!/usr/bin/env bash
# Maps the scratch volumes that the file tests need into the test prefix, or
# takes them away again:
#   tools/test-volumes.sh up     prints the variables the tests read
#   tools/test-volumes.sh down
#
#   O:                       a drive letter onto a canary folder, so that a
#                            removal that wrongly empties a drive root empties
#                            only that folder
#   \\orbal-canary\share     a share onto another canary folder (Wine maps
#                            \\server\share through dosdevices/unc)
#   P:                       a 256 KiB tmpfs, for saves on a full disk; only
#                            where mounting is allowed (root)
#
# Printed variables: ORBAL_CANARY_DRIVE, ORBAL_CANARY_SHARE and, when the
# small disk is there, ORBAL_SMALL_DISK and ORBAL_MOUNT_POINT (the same disk
# as a mounted folder seen through Z:). Host paths live in the build tree.
set -euo pipefail
: "${ORBAL_BUILD_DIR:?}"
: "${WINEPREFIX:?}"
volumes=$ORBAL_BUILD_DIR/test-volumes
devices=$WINEPREFIX/dosdevices
small=$volumes/small-disk

up() {
  if [ ! -d "$devices" ]; then
    echo "test-volumes: no prefix at $WINEPREFIX; the volume tests skip" >&2
    return 0
  fi
  mkdir -p "$volumes/canary-drive" "$volumes/canary-share" "$small" "$devices/unc/orbal-canary"
  ln -sfn "$volumes/canary-drive" "$devices/o:"
  ln -sfn "$volumes/canary-share" "$devices/unc/orbal-canary/share"
  echo "export ORBAL_CANARY_DRIVE='O:'"
  echo "export ORBAL_CANARY_SHARE='\\\\orbal-canary\\share'"
  if mountpoint -q "$small" || { [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k orbal-small-disk "$small" 2>/dev/null; }; then
    ln -sfn "$small" "$devices/p:"
    echo "export ORBAL_SMALL_DISK='P:'"
    echo "export ORBAL_MOUNT_POINT='Z:${small//\//\\}'"
  else
    echo "test-volumes: no small disk (mounting needs root); the full-disk tests skip" >&2
  fi
}

down() {
  rm -f "$devices/o:" "$devices/p:" "$devices/unc/orbal-canary/share"
  rmdir "$devices/unc/orbal-canary" "$devices/unc" 2>/dev/null || true
  if mountpoint -q "$small"; then
    umount "$small" 2>/dev/null || umount -l "$small"
  fi
  rm -rf "$volumes"
}

case "${1:-}" in
  up) up ;;
  down) down ;;
  *) echo "usage: $0 up | down" >&2; exit 2 ;;
esac
