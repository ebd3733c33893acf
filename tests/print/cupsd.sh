# A private cupsd in a scratch configuration (never the system's), for
# the tests that print through CUPS. Sourced after lib.sh; a test that
# cannot start it is skipped, saying why.
#   start_cupsd [cups-files.conf lines]: starts it and exports CUPS_SERVER.
#   stop_cupsd: stops it (also at the end of the test).
cupsd_pid=
start_cupsd() {
  cups=$scratch/cups
  mkdir -p "$cups"/{conf,spool,cache,state,log}
  chmod 755 "$scratch" "$cups" "$cups"/*
  chgrp lp "$cups/spool" && chmod 1770 "$cups/spool"
  export CUPS_SERVER=$cups/cups.sock
  cat >"$cups/conf/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel warn
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$cups/conf/cups-files.conf" <<CONF
ServerRoot $cups/conf
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
User lp
Group lp
SystemGroup root
${1:-}
CONF
  cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" >"$cups/log/stdout" 2>&1 &
  cupsd_pid=$!
  cleanup_hooks+=(stop_cupsd)
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.2
  done
  lpstat -r 2>/dev/null | grep -q "is running" ||
    skip "cupsd did not start: $(cat "$cups/log/stdout" "$cups/log/error_log" 2>/dev/null | tail -3)"
}
stop_cupsd() {
  [ -n "$cupsd_pid" ] || return 0
  kill "$cupsd_pid" 2>/dev/null
  wait "$cupsd_pid" 2>/dev/null
  cupsd_pid=
}
