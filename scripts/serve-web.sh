#!/usr/bin/env bash
# Serves the web build (build/web, made by: cmake --build --preset web) as the
# page should be served: only the page's own files, precompressed, with the
# right Content-Encoding and Cache-Control (scripts/serve_web.py).
#
#   scripts/serve-web.sh [--port N] [--lan] [--build DIR]
#     default:  http://127.0.0.1:8000/ on this machine alone
#     --port N  another port (0: any free one; the address is printed)
#     --lan     HTTPS on this machine's network address, so that a phone on the
#               same network gets a secure context (tilt, offline play, the
#               screen kept on). The certificate is made on first use (openssl),
#               signed by a certificate authority of this machine's own, which
#               the phone installs once from /drive-ca.crt (see the README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${root}/build/web"
port=8000
lan=0
while (($#)); do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --lan) lan=1; shift ;;
    --build) build="${2:?--build needs a folder}"; shift 2 ;;
    -h|--help) sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "serve-web: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
[[ -f "${build}/page-files.txt" ]] || { echo "serve-web: no page in ${build} (build it: cmake --build --preset web)" >&2; exit 3; }
# Debian's own Python where it is (the one scripts/install-web-deps.sh installs).
python=/usr/bin/python3
[[ -x "${python}" ]] || python=python3
server=("${python}" "${root}/scripts/serve_web.py" "${build}" --port "${port}")
if ((lan == 0)); then
  exec "${server[@]}" --bind 127.0.0.1
fi

# This machine's address on the local network: the one its default route leaves from.
address=$(ip -4 route get 192.0.2.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n 1)
[[ -n "${address}" ]] || address=$(hostname -I 2>/dev/null | awk '{print $1}')
[[ -n "${address}" ]] || { echo "serve-web: no network address found for --lan" >&2; exit 3; }
certs="${XDG_DATA_HOME:-${HOME}/.local/share}/drive/web-certificate"
mkdir -p "${certs}"
chmod 700 "${certs}"
command -v openssl >/dev/null || { echo "serve-web: --lan needs openssl (scripts/install-web-deps.sh installs it)" >&2; exit 3; }
if [[ ! -f "${certs}/ca.crt" || ! -f "${certs}/ca.key" ]]; then
  echo "serve-web: making this machine's certificate authority in ${certs}"
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 825 -keyout "${certs}/ca.key" -out "${certs}/ca.crt" \
    -subj "/CN=drive test server on $(hostname)" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
fi
# The server's certificate names the address; made again when the address changes.
if [[ ! -f "${certs}/server.crt" ]] || ! openssl x509 -in "${certs}/server.crt" -noout -ext subjectAltName 2>/dev/null \
     | grep -q "IP Address:${address}\$"; then
  echo "serve-web: making the server's certificate for ${address}"
  openssl req -newkey rsa:2048 -nodes -sha256 -keyout "${certs}/server.key" -out "${certs}/server.csr" \
    -subj "/CN=${address}" 2>/dev/null
  openssl x509 -req -sha256 -days 365 -in "${certs}/server.csr" -CA "${certs}/ca.crt" -CAkey "${certs}/ca.key" \
    -CAcreateserial -out "${certs}/server.crt" -extfile <(printf '%s\n' \
      "subjectAltName=IP:${address},DNS:localhost" "basicConstraints=critical,CA:FALSE" \
      "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth") 2>/dev/null
fi
exec "${server[@]}" --bind 0.0.0.0 --show "${address}" --cert "${certs}/server.crt" --key "${certs}/server.key" \
  --extra "drive-ca.crt=${certs}/ca.crt"
