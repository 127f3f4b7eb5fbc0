/*
 * Reads the agent system over ODBC and turns its failures into ErrorAgentes, each with a Spanish
 * cause and message. AbrirConexion replaces the kept connection. Every later statement reports
 * through Falla, which drops the connection when the error says the session is gone. An empty
 * ConexionSistema is the signal the steps share: EscribirPendientes stops flushing the pending
 * file when it sees it, and RegistrarUso reopens and tries once more. Records that still cannot be
 * written are appended to the pending file. That file is flushed after each successful open and
 * before each new record, so older records reach the table first.
 */
#include "data/agentes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace cv::datos {

namespace {

using Causa = ErrorAgentes::Causa;

// Case-insensitive substring test for driver messages. The text is folded byte by byte with
// std::tolower, so the fragments must be given in lower case; for example "Connection Refused by
// host" matches "connection refused".
bool Contiene(const std::string& texto, std::initializer_list<const char*> trozos) {
    std::string t = texto;
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::any_of(trozos.begin(), trozos.end(), [&](const char* x) { return t.find(x) != std::string::npos; });
}

// Names an environment variable together with its value for a message, or gives "NAME=sin definir"
// when the variable is unset or empty.
std::string Variable(const char* nombre) {
    const char* v = std::getenv(nombre);
    return std::string(nombre) + "=" + (v && *v ? v : "sin definir");
}

// "origen de datos ODBC "OSTRIK167"", to follow "el" or "del".
std::string Origen(const std::string& cadena) {
    // A connect string without a DSN key gives the phrase without a name.
    const std::string dsn = odbc::ValorCadenaConexion(cadena, "DSN");
    return dsn.empty() ? "origen de datos ODBC" : "origen de datos ODBC \"" + dsn + "\"";
}

}  // namespace

// Once connected (alConectar false), only two causes are possible: SQLSTATE class 08 or the
// error's own flag means the session is gone, and anything else is a statement failure naming the
// operation. At connect time the specific states are tested first. Keyword matches on the driver's
// text are the fallback for drivers that report a generic state.
ErrorAgentes ExplicarErrorOdbc(const odbc::ErrorOdbc& e, const std::string& cadena, bool alConectar) {
    const std::string estado = e.Estado();
    const std::string texto = e.Texto();
    const std::string origen = Origen(cadena);
    std::string que;
    Causa causa;
    if (!alConectar) {
        if (e.ConexionPerdida() || estado.starts_with("08")) {
            causa = Causa::ConexionPerdida;
            que = "se perdió la conexión con el " + origen;
        } else {
            causa = Causa::Consulta;
            que = "el " + origen + " no aceptó la operación (" + e.Operacion() + ")";
        }
    } else if (estado == "IM002") {
        // The driver manager says the same when the data source is missing and when it names a
        // driver that odbcinst.ini does not list; the list of data sources tells them apart.
        const std::string dsn = odbc::ValorCadenaConexion(cadena, "DSN");
        // IM002 with a DSN found in the configured list means the source exists but its driver
        // entry does not resolve. An empty DSN, or one not in the list, falls to SinOrigenDatos.
        const auto origenes = odbc::OrigenesConfigurados();
        auto o = std::find_if(origenes.begin(), origenes.end(), [&](const auto& x) { return x.nombre == dsn; });
        if (!dsn.empty() && o != origenes.end()) {
            causa = Causa::SinControlador;
            que = "el " + origen + " está configurado, pero su controlador \"" + o->controlador +
                  "\" no está registrado en odbcinst.ini (" + Variable("ODBCSYSINI") + ")";
        } else {
            causa = Causa::SinOrigenDatos;
            que = "el " + origen + " no está configurado (" + Variable("ODBCINI") + ", " + Variable("ODBCSYSINI") + ")";
        }
    } else if (estado == "IM003" || Contiene(texto, {"can't open lib"})) {
        causa = Causa::ControladorNoCarga;
        que = "no se pudo cargar el controlador ODBC del " + origen;
    } else if (estado.starts_with("28") ||
               Contiene(texto, {"password", "authentication", "contraseña", "autenticación", "autentificación"})) {
        // SQLSTATE class 28 is the ODBC class for invalid authorization. The keyword list catches
        // drivers that report a refused login under another state.
        causa = Causa::CredencialesRechazadas;
        que = "el servidor del " + origen + " rechazó la cuenta o la contraseña";
    } else if (estado == "HYT00" || estado == "HYT01" ||
               Contiene(texto, {"connection refused", "could not connect", "timeout expired", "timed out", "no route to host",
                                "network is unreachable", "could not translate host name", "conexión rehusada"})) {
        // HYT00 and HYT01 are the ODBC timeout states.
        causa = Causa::ServidorNoResponde;
        que = "el servidor del " + origen + " no responde";
    } else {
        // Any other connect failure, for which no more specific cause matched.
        causa = Causa::ConexionRechazada;
        que = "el " + origen + " no aceptó la conexión";
    }
    std::string detalle;
    // Every diagnostic record is listed, joined by "; ", for example "08001: could not connect;
    // 01000: retry". The returned estado is still the error's own main state.
    for (const auto& d : e.Diagnosticos()) detalle += (detalle.empty() ? "" : "; ") + d.estado + ": " + d.texto;
    if (detalle.empty()) detalle = "sin diagnóstico del controlador";
    return ErrorAgentes(que + " (estado ODBC " + detalle + ")", causa, estado);
}

AgentesOdbc::AgentesOdbc(std::filesystem::path archivoPendientes, std::string cadenaConexion)
    : cadena_(std::move(cadenaConexion)), pendientes_(std::move(archivoPendientes)) {}

void AgentesOdbc::AbrirConexion() {
    // The old connection is released before the new attempt, so a failed attempt leaves none kept
    // (Conectado is false) rather than a stale one.
    ConexionSistema.reset();
    try {
        ConexionSistema.emplace(cadena_);
    } catch (const odbc::ErrorOdbc& e) {
        throw ExplicarErrorOdbc(e, cadena_, true);
    }
}

void AgentesOdbc::Conectar() {
    AbrirConexion();
    // Failures of single pending records are absorbed inside EscribirPendientes rather than thrown
    // here.
    EscribirPendientes();
}

ErrorAgentes AgentesOdbc::Falla(const odbc::ErrorOdbc& e) {
    ErrorAgentes x = ExplicarErrorOdbc(e, cadena_, false);
    // Callers test this reset afterwards: EscribirPendientes stops flushing, and RegistrarUso
    // opens a new connection on its second pass.
    if (x.causa() == Causa::ConexionPerdida) ConexionSistema.reset();
    return x;
}

std::optional<FilaUsuario> AgentesOdbc::BuscarUsuario(const std::string& nombre) {
    // Checked first because ConexionSistema is dereferenced below.
    if (!ConexionSistema)
        throw ErrorAgentes("no hay conexión abierta con el " + Origen(cadena_), Causa::SinConexion);
    try {
        odbc::Sentencia s = ConexionSistema->Preparar(std::string("SELECT * FROM iusuarios ") + " WHERE nombre = ?");
        s.Ejecutar({nombre});
        const auto columnas = s.Columnas();
        const auto fila = s.Siguiente();
        if (!fila) return std::nullopt;
        FilaUsuario u;
        // Columns beyond the shorter of the name list and the row are ignored. Two names that fold
        // to the same lower-case text keep the value of the later one.
        for (size_t i = 0; i < columnas.size() && i < fila->size(); ++i) {
            std::string campo = columnas[i];
            for (char& c : campo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            u[campo] = (*fila)[i].value_or("");
        }
        return u;
    } catch (const odbc::ErrorOdbc& e) {
        throw Falla(e);
    }
}

void AgentesOdbc::Insertar(const RegistroUso& r) {
    try {
        // There is no connection check here. Each caller makes sure ConexionSistema holds a value
        // first: RegistrarUso throws otherwise, and the flush callback returns Detener.
        ConexionSistema->Ejecutar(
            "INSERT INTO cotizavida (usu_cotiza, fec_cotiza, age_cotiza, plan_cotiza) VALUES (?, ?, ?, ?)",
            {r.usu_cotiza, r.fec_cotiza, r.age_cotiza, r.plan_cotiza});
    } catch (const odbc::ErrorOdbc& e) {
        throw Falla(e);
    }
}

void AgentesOdbc::EscribirPendientes() {
    try {
        // The callback gives a verdict for each record. Escrito means inserted. Detener means
        // there is no connection, or the failure dropped it, so the rest stays queued. Rechazado
        // means the connection survived and only this statement failed.
        pendientes_.Escribir([this](const RegistroUso& r) {
            if (!ConexionSistema) return UsosPendientes::Resultado::Detener;
            try {
                Insertar(r);
                return UsosPendientes::Resultado::Escrito;
            } catch (const ErrorAgentes&) {
                return ConexionSistema ? UsosPendientes::Resultado::Rechazado : UsosPendientes::Resultado::Detener;
            }
        });
        // Getting here means the file could be changed, so the one-time warning is rearmed and any
        // warning not yet taken is discarded.
        avisado_ = false;
        aviso_.reset();
    } catch (const ErrorPendientes& e) {
        // The records stay in the file for a later connection; the person hears it once.
        if (avisado_) return;
        // The count is best effort. If the file cannot even be read, n stays 0, no warning is made
        // and avisado_ stays false, so a later failure can still warn.
        size_t n = 0;
        try {
            n = pendientes_.Leer().size();
        } catch (const ErrorPendientes&) {
        }
        if (n == 0) return;
        avisado_ = true;
        // For example, with 3 records waiting: "Hay 3 registros de uso del sistema de agentes
        // esperando en …".
        aviso_ = (n == 1 ? std::string("Hay 1 registro de uso") : "Hay " + std::to_string(n) + " registros de uso") +
                 " del sistema de agentes esperando en " + pendientes_.Ruta().string() +
                 ", que no se pueden enviar mientras ese archivo no se pueda modificar (" + e.what() +
                 "). Avise al área de sistemas.";
    }
}

std::optional<std::string> AgentesOdbc::TomarAvisoPendientes() {
    // Moving from an optional leaves it holding a moved-from string, hence the explicit reset.
    auto a = std::move(aviso_);
    aviso_.reset();
    return a;
}

void AgentesOdbc::RegistrarUso(const RegistroUso& registro) {
    std::optional<ErrorAgentes> falla;
    // At most two passes, and the second only after ConexionPerdida. For example, Insertar fails
    // with a class 08 state, Falla drops the connection, and the next pass opens a new one and
    // flushes before inserting. Any other cause ends the loop at once.
    for (int intento = 0; intento < 2; ++intento) {
        try {
            if (!ConexionSistema) AbrirConexion();
            EscribirPendientes();
            // Flushing may have dropped the connection; this check comes before Insertar, which
            // needs one.
            if (!ConexionSistema)
                throw ErrorAgentes("se perdió la conexión con el " + Origen(cadena_), Causa::ConexionPerdida);
            Insertar(registro);
            return;
        } catch (const ErrorAgentes& e) {
            falla = e;
            // A session dropped by a server that has since come back: once more on a new one.
            if (e.causa() != Causa::ConexionPerdida) break;
        }
    }
    // Only reached after a failure, so falla holds a value below.
    try {
        pendientes_.Agregar(registro);
    } catch (const ErrorPendientes& p) {
        throw ErrorAgentes(std::string("el registro de uso no se pudo escribir ni guardar como pendiente (") + p.what() +
                               "): " + falla->what(),
                           Causa::Pendientes, falla->estado());
    }
    // Even when the record is saved as pending, the caller gets an exception carrying the original
    // cause and state, because the record was not written now.
    throw ErrorAgentes("el registro de uso quedó pendiente en " + pendientes_.Ruta().string() +
                           " y se escribirá en la próxima conexión: " + falla->what(),
                       falla->causa(), falla->estado());
}

}  // namespace cv::datos
