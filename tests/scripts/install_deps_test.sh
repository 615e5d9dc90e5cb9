#!/usr/bin/env bash
# scripts/install-deps as a machine that lacks packages meets it: stand-ins for dpkg-query and apt-get
# come first on PATH. dpkg-query knows every package but those listed in $STATO/mancanti (and, as the
# real one, exits 1 when it does not know one); apt-get writes each call to $STATO/apt and, asked to
# install, takes those packages off the list, unless $STATO/apt_fallisce or $STATO/apt_finge exists.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
finti=$lavoro/bin
mkdir -p "$finti"

cat >"$finti/dpkg-query" <<'SH'
#!/usr/bin/env bash
shift 2 # -W -f=FORMAT
esito=0
for p in "$@"; do
    if grep -qx "$p" "$STATO/mancanti"; then
        echo "dpkg-query: no packages found matching $p" >&2
        esito=1
    else
        echo "ii  $p"
    fi
done
exit $esito
SH
cat >"$finti/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$STATO/apt"
[ "$1" = install ] || exit 0
# What the package scripts would be told, asking the policy before they start a service.
politica=$DPKG_ROOT/usr/sbin/policy-rc.d
if [ -x "$politica" ]; then
    "$politica" mariadb start; m=$?
    "$politica" cron start; c=$?
    echo "mariadb=$m cron=$c" >"$STATO/politica"
else
    echo "nessuna" >"$STATO/politica"
fi
[ -e "$STATO/apt_fallisce" ] && { echo "E: Unable to locate package" >&2; exit 100; }
[ -e "$STATO/apt_finge" ] && exit 0
for p in "$@"; do
    grep -vx -- "$p" "$STATO/mancanti" >"$STATO/resto" || true
    mv "$STATO/resto" "$STATO/mancanti"
done
SH
printf '#!/bin/sh\necho 0\n' >"$finti/id" # root: no sudo in the way
printf '#!/bin/sh\necho "$*" >>"$STATO/systemctl"\n' >"$finti/systemctl"
chmod +x "$finti"/*

fallite=0
# riferisci NOME MALE: what went wrong in the case, nothing when it went right.
riferisci() {
    if [ -n "$2" ]; then
        echo "FAIL $1:$2"
        fallite=$((fallite + 1))
    else
        echo "ok   $1"
    fi
}
# caso NOME MANCANTI(spazi) OPZIONE(fallisce|finge|-) ESITO_ATTESO APT_ATTESO MESSAGGIO_ATTESO
caso() {
    local nome=$1 mancanti=$2 opzione=$3 esito_atteso=$4 apt_atteso=$5 messaggio=$6
    export STATO=$lavoro/$nome DPKG_ROOT=$lavoro/$nome/root
    mkdir -p "$STATO" "$DPKG_ROOT/usr/sbin"
    : >"$STATO/apt"
    tr ' ' '\n' <<<"$mancanti" | sed '/^$/d' >"$STATO/mancanti"
    [ "$opzione" = - ] || touch "$STATO/apt_$opzione"
    local esito=0
    PATH=$finti:$PATH bash "$sorgenti/scripts/install-deps" >"$STATO/out" 2>"$STATO/err" || esito=$?
    local apt
    apt=$(cat "$STATO/apt")
    local male=""
    if [ "$esito_atteso" = 0 ] && [ "$esito" != 0 ]; then male+=" ended $esito;"; fi
    if [ "$esito_atteso" != 0 ] && [ "$esito" = 0 ]; then male+=" ended 0;"; fi
    [ "$apt" = "$apt_atteso" ] || male+=" apt-get was asked [$apt], expected [$apt_atteso];"
    if [ -n "$messaggio" ] && ! grep -qF -- "$messaggio" "$STATO/err"; then
        male+=" no message \"$messaggio\" (stderr: $(cat "$STATO/err"));"
    fi
    riferisci "$nome" "$male"
}

installa="install -y -qq --no-install-recommends"
caso uno_manca "libfreexl-dev" - 0 $'update -qq\n'"$installa libfreexl-dev" ""
caso due_mancano "zip libfreexl-dev" - 0 $'update -qq\n'"$installa libfreexl-dev zip" ""
caso nulla_manca "" - 0 "" ""
caso apt_fallisce "libfreexl-dev zip" fallisce 1 $'update -qq\n'"$installa libfreexl-dev zip" \
    "install-deps: apt-get install failed for: libfreexl-dev zip"
caso apt_non_installa "libfreexl-dev" finge 1 $'update -qq\n'"$installa libfreexl-dev" \
    "install-deps: could not be installed: libfreexl-dev"

# The system's MariaDB service, when the run installs it: the package scripts are told not to start
# it, the others are answered as the machine's own policy answers; after the run (failed too) the
# machine's policy is as it was, and the service is not started at boot either. A machine that has the
# server already is not touched.
# politica NOME MANCANTI OPZIONE ESITO_ATTESO APT_ATTESO POLITICA_DELLA_MACCHINA(-: none) DURANTE
#          SYSTEMCTL_ATTESO
politica() {
    local nome=$1 mancanti=$2 opzione=$3 esito=$4 apt=$5 propria=$6 durante=$7 systemctl_atteso=$8
    local radice=$lavoro/$nome/root
    mkdir -p "$radice/usr/sbin"
    if [ "$propria" != - ]; then
        printf '%s\n' "$propria" >"$radice/usr/sbin/policy-rc.d"
        chmod 755 "$radice/usr/sbin/policy-rc.d"
        cp -p "$radice/usr/sbin/policy-rc.d" "$lavoro/$nome.propria"
    fi
    caso "$nome" "$mancanti" "$opzione" "$esito" "$apt" ""
    local male=""
    [ "$(cat "$STATO/politica" 2>/dev/null)" = "$durante" ] ||
        male+=" while installing the policy said [$(cat "$STATO/politica" 2>/dev/null)], expected [$durante];"
    if [ "$propria" = - ]; then
        [ ! -e "$radice/usr/sbin/policy-rc.d" ] || male+=" a policy was left: $(cat "$radice/usr/sbin/policy-rc.d");"
    else
        cmp -s "$radice/usr/sbin/policy-rc.d" "$lavoro/$nome.propria" || male+=" the machine's policy was changed;"
    fi
    [ ! -e "$radice/usr/sbin/policy-rc.d.zux4-saved" ] || male+=" its copy was left;"
    [ "$(cat "$STATO/systemctl" 2>/dev/null)" = "$systemctl_atteso" ] ||
        male+=" systemctl was asked [$(cat "$STATO/systemctl" 2>/dev/null)];"
    riferisci "$nome (policy)" "$male"
}
politica server_nuovo "mariadb-server zip" - 0 $'update -qq\n'"$installa mariadb-server zip" - \
    "mariadb=101 cron=0" "disable mariadb.service"
politica server_nuovo_politica_propria "mariadb-server" - 0 $'update -qq\n'"$installa mariadb-server" \
    $'#!/bin/sh\nexit 101' "mariadb=101 cron=101" "disable mariadb.service"
politica server_nuovo_apt_fallisce "mariadb-server" fallisce 1 $'update -qq\n'"$installa mariadb-server" - \
    "mariadb=101 cron=0" ""
politica server_presente "zip" - 0 $'update -qq\n'"$installa zip" - "nessuna" ""

# A run stopped while its policy stood: the next run, with nothing to install, puts the machine's back.
export STATO=$lavoro/interrotto DPKG_ROOT=$lavoro/interrotto/root
mkdir -p "$DPKG_ROOT/usr/sbin"
: >"$STATO/mancanti"
printf '#!/bin/sh\nexit 101\n' >"$DPKG_ROOT/usr/sbin/policy-rc.d.zux4-saved"
printf '#!/bin/sh\n# zux4 install-deps: ...\nexit 0\n' >"$DPKG_ROOT/usr/sbin/policy-rc.d"
PATH=$finti:$PATH bash "$sorgenti/scripts/install-deps" >"$STATO/out" 2>&1
if [ "$(cat "$DPKG_ROOT/usr/sbin/policy-rc.d")" = $'#!/bin/sh\nexit 101' ] &&
    [ ! -e "$DPKG_ROOT/usr/sbin/policy-rc.d.zux4-saved" ]; then
    echo "ok   interrotto"
else
    echo "FAIL interrotto: $(cat "$DPKG_ROOT/usr/sbin/policy-rc.d")"
    fallite=$((fallite + 1))
fi
exit $((fallite > 0))
