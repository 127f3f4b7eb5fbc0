#!/usr/bin/env bash
# The Debian package as a new machine gets it: built with CPack from the build folder, unpacked
# into a fresh root (dpkg-deb -x) and run from there, with a clean environment and from "/", so
# nothing of the build or source tree can be reached by a relative path or a variable.
#   tools/probar-paquete.sh CARPETA_DE_COMPILACION
# Checks the package's dependencies and files, its maintainer scripts run on that root (the
# sample agent system put in place once, its usage log kept by a removal and a reinstallation
# and deleted by a purge), a sample quote and a sample tariff with their PDFs from the installed
# command line, that the installed programs read their own folder (a copy without the product
# database or the stationery fails, naming the copy's files), the desktop application started
# offscreen up to its login window with the installed ODBC configuration, its help and its
# Spanish failure without a display, the manual pages, the copyright file, and the manual PDF
# with its chapters and screenshots.
set -euo pipefail
COMPILACION="$(cd "${1:?uso: $0 CARPETA_DE_COMPILACION}" && pwd)"
T=$(mktemp -d /tmp/cv-paquete.XXXXXX)
trap 'rm -rf "$T"' EXIT

fallar() { echo "probar-paquete: $*" >&2; exit 1; }
contiene() {  # ARCHIVO TEXTO...
  local a=$1; shift
  for t in "$@"; do grep -qF -- "$t" "$a" || { cat "$a" >&2; fallar "$a no dice: $t"; }; done
}

prefijo=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$COMPILACION/CMakeCache.txt")
[ "$prefijo" = /usr ] || fallar "el paquete se instala en /usr: configure con -DCMAKE_INSTALL_PREFIX=/usr (ahora $prefijo)"

echo "== paquete"
cpack --config "$COMPILACION/CPackConfig.cmake" -B "$T/paquete" >"$T/cpack.log" 2>&1 || { cat "$T/cpack.log" >&2; fallar "cpack falló"; }
debs=("$T"/paquete/cotizador-vida_*_amd64.deb)
DEB=${debs[0]}
[ -f "$DEB" ] || fallar "cpack no escribió cotizador-vida_<versión>_amd64.deb"
dpkg-deb -I "$DEB" >"$T/control"
contiene "$T/control" "Package: cotizador-vida" "Architecture: amd64" "qt6-qpa-plugins" "libqt6widgets6" \
  "libqt6svg6" "libodbc2" "unixodbc" "libsqliteodbc" "fonts-liberation2" "conffiles"
# Runtime packages only: no headers, no build tools.
if grep '^ Depends:' "$T/control" | grep -qE -- '-dev\b|cmake|ninja|sqlcipher'; then fallar "depende de paquetes de compilación"; fi
mkdir "$T/guiones"
dpkg-deb -e "$DEB" "$T/guiones"
contiene "$T/guiones/conffiles" /etc/cotizador-vida/odbc.ini /etc/cotizador-vida/odbcinst.ini
for guion in postinst postrm; do
  [ -x "$T/guiones/$guion" ] || fallar "el paquete no trae su $guion"
done
# dpkg deletes the files of a package at its removal: the usage log must not be one of them.
if dpkg-deb -c "$DEB" | grep -q '\./var/lib/cotizador-vida/.'; then fallar "el paquete trae archivos en /var/lib/cotizador-vida"; fi

R="$T/raiz"
mkdir "$R"
dpkg-deb -x "$DEB" "$R"
A="$R/usr/lib/cotizador-vida"
for f in usr/bin/cotizador usr/bin/cotizador-cli usr/lib/cotizador-vida/031208.svi \
         usr/lib/cotizador-vida/papeleria/piccaratula.svg usr/lib/cotizador-vida/manual/manual.pdf \
         usr/share/doc/cotizador-vida/manual.pdf usr/share/doc/cotizador-vida/copyright \
         usr/share/applications/cotizador-vida.desktop \
         usr/share/icons/hicolor/scalable/apps/cotizador-vida.svg usr/share/man/man1/cotizador-cli.1.gz \
         usr/share/man/man1/cotizador.1.gz usr/share/cotizador-vida/agentes.db \
         etc/cotizador-vida/odbcinst.ini etc/cotizador-vida/odbc.ini; do
  [ -e "$R/$f" ] || fallar "el paquete no trae /$f"
done
contiene "$R/usr/share/applications/cotizador-vida.desktop" "Name=Cotizador de Vida" "Exec=cotizador" "Icon=cotizador-vida"
contiene "$R/etc/cotizador-vida/odbc.ini" "[OSTRIK167]" "Database=/var/lib/cotizador-vida/agentes.db"
contiene "$R/etc/cotizador-vida/odbcinst.ini" "[SQLite3]" "Driver=/"
contiene "$R/usr/share/doc/cotizador-vida/copyright" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "Files: *" "License: propietaria" \
  "Zetetic LLC" "THIS SOFTWARE IS PROVIDED BY ZETETIC LLC"

echo "== guiones del paquete: el registro de uso de muestra sobrevive a quitar el paquete"
# The maintainer scripts, run as dpkg runs them for an installation under another root.
paso() { DPKG_ROOT="$R" sh "$T/guiones/$1" "${@:2}" || fallar "$1 $* falló"; }
V="$R/var/lib/cotizador-vida"
paso postinst configure
[ "$(stat -c %a "$V")" = 777 ] || fallar "la carpeta del sistema de agentes de muestra no es de escritura"
[ "$(stat -c %a "$V/agentes.db")" = 666 ] || fallar "el sistema de agentes de muestra no es de escritura"
cmp -s "$V/agentes.db" "$R/usr/share/cotizador-vida/agentes.db" || fallar "postinst no puso la muestra del sistema de agentes"
# The sample data source through the installed drivers, on the database postinst put in place.
sed "s|^Database=.*|Database=$V/agentes.db|" "$R/etc/cotizador-vida/odbc.ini" >"$T/odbc.ini"
sql() { echo "$1" | ODBCSYSINI="$R/etc/cotizador-vida" ODBCINI="$T/odbc.ini" isql -b -d'|' OSTRIK167 >"$T/isql.txt" 2>&1 ||
          { cat "$T/isql.txt" >&2; fallar "el origen de datos de muestra no abre"; }; }
sql "SELECT nombre, perfil FROM iusuarios WHERE nombre = 'rgarcia';"
contiene "$T/isql.txt" "rgarcia|Oficina"
sql "INSERT INTO cotizavida VALUES ('jperez', '15/06/2025', '1207', 'Registro de la prueba del paquete');"
paso postrm remove
[ -f "$V/agentes.db" ] || fallar "quitar el paquete borró el sistema de agentes de muestra"
paso postinst configure  # installed again, or upgraded
sql "SELECT plan_cotiza FROM cotizavida WHERE age_cotiza = '1207';"
contiene "$T/isql.txt" "Registro de la prueba del paquete"
paso postrm purge
[ ! -e "$V" ] || fallar "purgar el paquete dejó $V"
paso postinst configure

# A clean environment, run from "/": what a menu entry or a new terminal gives.
limpio() { (cd / && env -i PATH=/usr/bin:/bin HOME="$T/casa" LANG=C.UTF-8 "$@"); }
mkdir -p "$T/casa"

echo "== cotización y tarifa de muestra con el programa instalado"
limpio "$R/usr/bin/cotizador-cli" cotizar --nombre "Ana López Ruiz" --edad 35 --sexo F --fuma no --moneda Pesos \
  --forma-pago Mensual --suma-asegurada 1,500,000.00 --numero-agente 1207 --agente "Carlos Pérez" \
  --linea "producto=15,pago=20,beneficios=BIT+MA" --fecha 15/06/2025 \
  --descripcion-beneficios --pdf "$T/propuesta.pdf" >"$T/cotizacion.txt"
contiene "$T/cotizacion.txt" "Dotal Veralta" "1er Recibo"
limpio "$R/usr/bin/cotizador-cli" tarifa --nombre "Tarifa Temporal" --edad 40 --fuma no --moneda Pesos \
  --suma-asegurada 1,000,000.00 --numero-agente 1207 --linea "producto=1,pago=20,beneficios=MA" \
  --edad-inicial 25 --edad-final 60 --fecha 15/06/2025 --pdf "$T/tarifa.pdf" --formato csv >"$T/tarifa.csv"
[ "$(grep -c . "$T/tarifa.csv")" = 37 ] || fallar "la tarifa de 25 a 60 no tiene 36 renglones"
pdfinfo "$T/propuesta.pdf" | grep -qE '^Pages: +2$' || fallar "la propuesta no tiene 2 páginas"
pdfinfo "$T/tarifa.pdf" | grep -qE '^Pages: +2$' || fallar "la tarifa de 36 edades no tiene 2 páginas"
pdftotext "$T/propuesta.pdf" - | grep -q "ANA LÓPEZ RUIZ\|Ana López Ruiz" || fallar "la propuesta no nombra al prospecto"
pdffonts "$T/propuesta.pdf" | grep -q "LiberationSerif" || fallar "la propuesta no lleva Liberation Serif"

echo "== los programas leen su propia carpeta"
C="$T/copia"
cp -a "$R" "$C"
rm "$C/usr/lib/cotizador-vida/031208.svi"
if limpio "$C/usr/bin/cotizador-cli" catalogo >"$T/sin-base.txt" 2>&1; then fallar "la copia sin 031208.svi cotizó"; fi
contiene "$T/sin-base.txt" "Asegurese que el Archivo 031208.SVI, se encuentre en el mismo lugar que la aplicación."
cp "$A/031208.svi" "$C/usr/lib/cotizador-vida/"
rm -r "$C/usr/lib/cotizador-vida/papeleria"
if limpio "$C/usr/bin/cotizador-cli" cotizar --nombre Ana --edad 35 --sexo F --fuma no --numero-agente 7 \
     --suma-asegurada 500,000.00 --linea "producto=15,pago=20" --pdf "$T/p2.pdf" >"$T/sin-papeleria.txt" 2>&1; then
  fallar "la copia sin papelería imprimió"
fi
contiene "$T/sin-papeleria.txt" "falta la papelería" "$C/usr/lib/cotizador-vida/papeleria/"

echo "== el programa de escritorio instalado hasta su ventana de acceso"
limpio QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$T/casa" "$R/usr/bin/cotizador" --probar-arranque >"$T/arranque.txt" 2>"$T/arranque.err" ||
  { cat "$T/arranque.err" >&2; fallar "el programa de escritorio no arrancó"; }
contiene "$T/arranque.txt" "programa: $A" "base de datos: $A/031208.svi" "papelería: $A/papeleria" \
  "manual: $A/manual/manual.pdf" "ODBCSYSINI: $R/etc/cotizador-vida" "ODBCINI: $R/etc/cotizador-vida/odbc.ini" \
  "ventana: frmUsuario visible \"¿Cual es tu cuenta del OSTRIK?\""
if grep -q "(no está)" "$T/arranque.txt"; then fallar "al programa instalado le falta algo"; fi
# Its help, and without a display a Spanish message and a plain failure, never Qt's abort.
limpio "$R/usr/bin/cotizador" --help >"$T/ayuda.txt" 2>&1 || { cat "$T/ayuda.txt" >&2; fallar "cotizador --help falló"; }
contiene "$T/ayuda.txt" "Uso: cotizador" "--probar-arranque" "cotizador-cli"
estado=0
limpio XDG_RUNTIME_DIR="$T/casa" "$R/usr/bin/cotizador" --probar-arranque >"$T/sin-pantalla.txt" 2>&1 || estado=$?
[ "$estado" = 1 ] || { cat "$T/sin-pantalla.txt" >&2; fallar "cotizador sin pantalla terminó con $estado"; }
contiene "$T/sin-pantalla.txt" "cotizador: no se puede abrir la pantalla (DISPLAY=sin definir" "cotizador-cli"
# ODBC pointed elsewhere by the caller is left as it is.
limpio QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$T/casa" ODBCINI=/etc/otro/odbc.ini "$R/usr/bin/cotizador" --probar-arranque \
  >"$T/arranque2.txt" 2>/dev/null
contiene "$T/arranque2.txt" "ODBCINI: /etc/otro/odbc.ini"
grep -qx "ODBCSYSINI: " "$T/arranque2.txt" || fallar "el programa cambió el ODBCSYSINI sin definir de quien lo llamó"

echo "== páginas de manual"
for pagina in cotizador-cli cotizador; do
  zcat "$R/usr/share/man/man1/$pagina.1.gz" | groff -k -man -Tutf8 -ww -z 2>"$T/man.err"
  [ ! -s "$T/man.err" ] || { cat "$T/man.err" >&2; fallar "groff se queja de $pagina.1"; }
  zcat "$R/usr/share/man/man1/$pagina.1.gz" | groff -k -man -Tutf8 -P-cbou 2>/dev/null >"$T/man-$pagina.txt"
  contiene "$T/man-$pagina.txt" "NOMBRE" "SINOPSIS" "ESTADO DE SALIDA"
done
contiene "$T/man-cotizador-cli.txt" "cotizador-cli cotizar" "LÍMITES" "65,536 bytes"
contiene "$T/man-cotizador.txt" "--probar-arranque" "--help" "/var/lib/cotizador-vida/agentes.db"

echo "== manual de usuario"
M="$A/manual/manual.pdf"
pdftotext -layout "$M" "$T/manual.txt"
contiene "$T/manual.txt" "Manual de usuario" \
  "1. Inicio y acceso al sistema" "2. Una cotización paso a paso" "3. Beneficios adicionales y sus límites de edad" \
  "4. Cotizaciones de varios planes" "5. Aportaciones adicionales" "6. La ilustración y sus columnas" \
  "7. Impresión y archivos PDF" "8. Hojas de tarifas" "9. Archivos de cotización" \
  "10. La línea de órdenes y los lotes" "11. Mensajes del programa y qué hacer" \
  "No existe ese Login en el Sistema" "Asegurese que el Archivo 031208.SVI"
paginas=$(pdfinfo "$M" | awk '/^Pages:/ {print $2}')
[ "$paginas" -ge 12 ] || fallar "el manual tiene $paginas páginas"
imagenes=$(pdfimages -list "$M" | tail -n +3 | wc -l)
[ "$imagenes" -ge 9 ] || fallar "el manual lleva $imagenes imágenes de las 9 capturas"
echo "paquete $(basename "$DEB"): correcto"
