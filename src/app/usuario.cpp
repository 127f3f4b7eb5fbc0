/*
 * Runs the login against the agent system and records each printed proposal in its usage log.
 * Command1_Click connects first and then looks up the typed account. A failed connection is
 * explained with QueHacerSinOrigenDatos's advice; a missing row clears the field and returns focus
 * to it. The account name is kept in the shared EstadoProceso, where RegistroDeImpresion reads it
 * later for AnotarUso. Both the login and AnotarUso show the agent system's pending-records
 * notice, when there is one, after their own work.
 */
#include "app/usuario.h"

#include "core/texto.h"

namespace cv::app {

FrmUsuario::FrmUsuario(Interaccion& ui, EstadoProceso& proceso, SistemaAgentes& agentes)
    : ui_(ui), proceso_(proceso), agentes_(agentes) {
    Label1.texto = "¿Cual es tu cuenta del OSTRIK?";
    Command1.titulo = "&Aceptar";
}

// Copies the typed account into the shared process state as soon as the field is left.
void FrmUsuario::txtUsuario_LostFocus() { proceso_.UsuarioSistema = txtUsuario.texto; }

std::string QueHacerSinOrigenDatos(ErrorSistemaAgentes::Causa causa, const std::optional<ConfiguracionOdbc>& muestra) {
    using Causa = ErrorSistemaAgentes::Causa;
    std::string s;
    switch (causa) {
        case Causa::SinOrigenDatos:
            s = "\n\nEste equipo no tiene configurado el origen de datos OSTRIK167 del sistema de agentes. "
                "Para conectarse al servidor de agentes de la aseguradora, el área de sistemas debe escribir la "
                "sección [OSTRIK167] (controlador, servidor, puerto y base de datos) en un archivo odbc.ini y "
                "abrir el programa con la variable ODBCINI apuntando a ese archivo, y ODBCSYSINI a la carpeta "
                "del odbcinst.ini que registra el controlador.";
            break;
        case Causa::SinControlador:
            s = "\n\nEl origen de datos OSTRIK167 nombra un controlador ODBC que no está registrado. El área de "
                "sistemas debe registrarlo, con la ruta completa de su biblioteca, en el odbcinst.ini de la "
                "carpeta ODBCSYSINI, o corregir la línea Driver= de [OSTRIK167] en el odbc.ini.";
            break;
        case Causa::ControladorNoCarga:
            s = "\n\nNo se pudo abrir la biblioteca del controlador ODBC. El área de sistemas debe instalar el "
                "controlador (paquete libsqliteodbc para SQLite, odbc-postgresql para PostgreSQL) o corregir su "
                "ruta en el odbcinst.ini.";
            break;
        // Other causes get no advice: the message carries only the driver's text.
        default:
            return s;
    }
    // The sample-system hint is added only when a sample configuration is known.
    if (!muestra) return s;
    return s + " Para trabajar con el sistema de agentes de muestra (cuentas jperez, de agente, y rgarcia, de "
               "oficina), abra el programa sin las variables ODBCINI y ODBCSYSINI, o con ODBCINI=" +
           muestra->odbcini.string() + " y ODBCSYSINI=" + muestra->odbcsysini.string() + ".";
}

bool FrmUsuario::Command1_Click() {
    try {
        // Conectar replaces any earlier connection before the account lookup.
        agentes_.Conectar();
    } catch (const ErrorSistemaAgentes& e) {
        ui_.MostrarMensaje(Informacion(std::string("No se pudo conectar con el sistema de agentes: ") + e.what() +
                                           QueHacerSinOrigenDatos(e.causa(), odbcMuestra),
                                       "Validación"));
        return false;
    }
    // The account is stored before the lookup, so the state holds the typed name even when the
    // lookup then fails.
    proceso_.UsuarioSistema = txtUsuario.texto;
    std::optional<FilaUsuario> fila;
    try {
        fila = agentes_.BuscarUsuario(txtUsuario.texto);
    } catch (const ErrorSistemaAgentes& e) {
        ui_.MostrarMensaje(Informacion(std::string("No se pudo consultar el sistema de agentes: ") + e.what(), "Validación"));
        return false;
    }
    if (!fila) {
        ui_.MostrarMensaje(Informacion("No existe ese Login en el Sistema", "Validación"));
        txtUsuario.texto.clear();
        foco = "txtUsuario";
        return false;
    }
    // The row's role (column "perfil"), when the agent system keeps one; without it the user
    // is an agent. Blanks are trimmed: a fixed-width column pads its values.
    auto perfil = fila->find("perfil");
    // A missing or blank "perfil" becomes "Agentes".
    PerfilUsuario = perfil != fila->end() ? Recortar(perfil->second) : "";
    if (PerfilUsuario.empty()) PerfilUsuario = "Agentes";
    // The notice is shown after a successful login and is not shown on any failure path.
    if (auto aviso = agentes_.AvisoPendientes()) ui_.MostrarMensaje(Simple(*aviso));
    return true;
}

RegistroUso RegistroDeImpresion(const EstadoProceso& proceso, const std::string& numAgente, const std::string& producto,
                                const Fecha& hoy) {
    // The date is written by FechaCorta in the "dd/mm/yyyy" form that the log expects.
    return {proceso.UsuarioSistema, FechaCorta(hoy), numAgente, producto};
}

// Returns false when RegistrarUso throws. The pending-records notice is checked either way,
// because a failed write may be the one that found it.
bool AnotarUso(Interaccion& ui, SistemaAgentes& agentes, const RegistroUso& registro) {
    bool escrito = true;
    try {
        agentes.RegistrarUso(registro);
    } catch (const ErrorSistemaAgentes& e) {
        ui.MostrarMensaje(Simple(std::string("No se pudo anotar la cotización en el sistema de agentes: ") + e.what()));
        escrito = false;
    }
    if (auto aviso = agentes.AvisoPendientes()) ui.MostrarMensaje(Simple(*aviso));
    return escrito;
}

}  // namespace cv::app
