/*
 * Builds an encrypted product database from a folder of CSV files, one table per file, named after
 * the file's stem. Every source is read and range-checked before anything is written. Then all
 * tables are created and filled in a single transaction in a temporary file beside the
 * destination. That file is renamed onto the destination only after COMMIT. Any failure while
 * writing removes the temporary file.
 */
#include "data/construir.h"

#include <algorithm>
#include <map>
#include <memory>
#include <strings.h>
#include <vector>

#include "data/csv.h"
#include "data/errores.h"
#include "data/revision.h"
#include "data/sqlite_cifrado.h"
#include "data/tabla.h"

namespace cv::datos {

namespace fs = std::filesystem;

namespace {

// Tables the application opens directly and positions by a key.
const std::map<std::string, std::string> kIndices = {
    {"Beneficios Adicionales", "Id"}, {"Catalogo de Paquetes", "Id"}, {"Tablas de Mortalidad", "No"},
    {"Descuento por Volumen", "Id"},  {"Tarifas", "No"},
};

// Values no product database can hold, found in the sources before anything is written: each
// named by its file and line, then by table, row and field.
void RevisarFuentes(const std::vector<fs::path>& fuentes, std::vector<ArchivoCsv>& leidos) {
    // Tables keyed by name, each kept with the CSV it came from so that a problem can be traced
    // back to its source line.
    std::map<std::string, std::pair<std::shared_ptr<const Tabla>, const ArchivoCsv*>> tablas;
    for (size_t i = 0; i < fuentes.size(); ++i) {
        auto t = std::make_shared<Tabla>(fuentes[i].stem().string(), leidos[i].campos);
        for (const auto& f : leidos[i].filas) t->AgregarFila(f);
        tablas[t->Nombre()] = {t, &leidos[i]};
    }
    // RevisarValores asks for tables by name; a name with no CSV gets nullptr.
    const std::vector<Problema> problemas = RevisarValores([&](const std::string& nombre) -> const Tabla* {
        auto it = tablas.find(nombre);
        return it == tablas.end() ? nullptr : it->second.first.get();
    });
    if (problemas.empty()) return;
    constexpr size_t kMostrados = 20;
    std::string m = "Las fuentes tienen valores imposibles; no se escribió la base de datos:";
    for (size_t i = 0; i < problemas.size() && i < kMostrados; ++i) {
        const Problema& p = problemas[i];
        const ArchivoCsv& csv = *tablas.at(p.tabla).second;
        m += "\n" + p.tabla + ".csv";
        // p.indice is the row index, which csv.lineas maps to the line in the source. The line is
        // named only when that index lies within the recorded lines.
        if (p.indice < csv.lineas.size()) m += ", línea " + std::to_string(csv.lineas[p.indice]);
        m += ": " + TextoProblema(p);
    }
    // Example: 27 problems show the first 20 followed by "(y 7 valores más fuera de rango)".
    if (problemas.size() > kMostrados) m += "\n(y " + std::to_string(problemas.size() - kMostrados) + " valores más fuera de rango)";
    throw ErrorBaseDatos(m);
}

}  // namespace

void ConstruirBaseDatos(const fs::path& carpeta, const fs::path& destino, const std::string& clave) {
    std::vector<fs::path> fuentes;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta, ec))
        if (e.is_regular_file() && e.path().extension() == ".csv") fuentes.push_back(e.path());
    if (ec) throw ErrorBaseDatos("No se pudo leer la carpeta " + carpeta.string() + ": " + ec.message() + ".");
    if (fuentes.empty()) throw ErrorBaseDatos("La carpeta " + carpeta.string() + " no tiene archivos .csv.");
    // Sorted so that tables are created in the same order whatever order the directory lists them
    // in.
    std::sort(fuentes.begin(), fuentes.end());

    std::vector<ArchivoCsv> leidos;
    for (const auto& f : fuentes) leidos.push_back(LeerArchivoCsv(f));
    RevisarFuentes(fuentes, leidos);

    fs::path temporal = destino;
    temporal += ".tmp";
    // A temporary file left by an earlier failed run is removed first, so Creacion starts from
    // nothing.
    fs::remove(temporal, ec);
    try {
        ConexionCifrada con(temporal, clave, ConexionCifrada::Modo::Creacion);
        // One transaction for every table: a failure before COMMIT leaves nothing half written to
        // rename.
        con.Ejecutar("BEGIN;");
        for (size_t k = 0; k < fuentes.size(); ++k) {
            const fs::path& f = fuentes[k];
            const ArchivoCsv& csv = leidos[k];
            const std::string tabla = f.stem().string();
            std::string crear = "CREATE TABLE " + NombreSql(tabla) + " (";
            std::string insertar = "INSERT INTO " + NombreSql(tabla) + " VALUES (";
            for (size_t i = 0; i < csv.campos.size(); ++i) {
                // No declared type: every value keeps the storage class the source gave it.
                crear += (i ? ", " : "") + NombreSql(csv.campos[i]);
                insertar += i ? ", ?" : "?";
            }
            con.Ejecutar(crear + ");");
            Sentencia ins = con.Preparar(insertar + ");");
            for (const auto& fila : csv.filas) {
                // Binds as many values as the row holds; the statement has one ? for each header
                // field.
                for (size_t i = 0; i < fila.size(); ++i) ins.Vincular(static_cast<int>(i + 1), fila[i]);
                ins.Paso();
                // Reset so that the same prepared statement serves the next row.
                ins.Reiniciar();
            }
            auto ix = kIndices.find(tabla);
            // A table without its key field is still built; binding reports what is missing.
            auto tieneCampo = [&](const std::string& campo) {
                for (const auto& c : csv.campos)
                    if (strcasecmp(c.c_str(), campo.c_str()) == 0) return true;
                return false;
            };
            // The index name is the table and the field joined by a space, for example "Tarifas
            // No". The field is matched without regard to case.
            if (ix != kIndices.end() && tieneCampo(ix->second))
                con.Ejecutar("CREATE INDEX " + NombreSql(tabla + " " + ix->second) + " ON " + NombreSql(tabla) + " (" +
                             NombreSql(ix->second) + ");");
        }
        con.Ejecutar("COMMIT;");
    } catch (...) {
        // Any failure, including one inside the open transaction, discards the temporary file and
        // rethrows the same exception.
        fs::remove(temporal, ec);
        throw;
    }
    // The rename takes the place of an existing destination. A failure is reported through ec and
    // turned into the message below.
    fs::rename(temporal, destino, ec);
    if (ec) {
        fs::remove(temporal);
        throw ErrorBaseDatos("No se pudo escribir " + destino.string() + ": " + ec.message() + ".");
    }
}

}  // namespace cv::datos
