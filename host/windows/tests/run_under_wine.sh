#!/bin/sh
# Runs a test program under Wine after setting the registry values it is to read:
#   run_under_wine.sh LOGPIXELS APPSUSELIGHTTHEME PROGRAM [ARGUMENTS...]
# A value of "-" deletes the registry value instead.
set -eu
log_pixels="$1"
light_theme="$2"
shift 2
wine="${BRINDLEWICK_WINE64:-wine64}"
desktop='HKCU\Control Panel\Desktop'
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
if [ "$log_pixels" = - ]; then
  "$wine" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
else
  "$wine" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$log_pixels" /f >/dev/null
fi
if [ "$light_theme" = - ]; then
  "$wine" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true
else
  "$wine" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$light_theme" /f >/dev/null
fi
exec "$wine" "$@"
