/*
 * Implements the two modal dialogs over the shared EstadoProceso. "Aportaciones" checks each
 * contribution field when it loses focus and stores accepted non-zero values. On "Aceptar" it
 * rereads all three fields, refuses inconsistent input and resets them. "Edad del Padre o Tutor"
 * turns a typed age or a birth date into EdadContratante and EdadPadreTutor, and enables "Listo"
 * from 18. A refusal shows a message through Interaccion and sets `foco` to the field to return
 * to; closing clears `abierto`.
 */
#include "app/dialogos.h"

#include <cmath>
#include <optional>

#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"

namespace cv::app {

namespace {

// A typed number too large for any field counts as none.
double Numero(const std::string& t) { return ValorNumericoSeguro(t, 0); }

// The whole amount of a finished text, its thousands separators included ("10,000" is ten
// thousand, never ten); nothing when the text is no number or one no field can hold.
std::optional<double> Importe(const std::string& t) {
    if (!EsNumerico(t)) return std::nullopt;
    try {
        const double v = ValorNumerico(Reemplazar(t, ",", ""));
        // Magnitudes of 1e15 or more count as no amount, and so does a throw from the conversion.
        if (std::fabs(v) >= 1e15) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

FrmAportaciones::FrmAportaciones(Interaccion& ui, EstadoProceso& proceso) : ui_(ui), proceso_(proceso) {
    butAceptar.titulo = "Aceptar";
    butCancelar.titulo = "Cancelar";
    lblTasaIncremento.texto = "Tasa de Incremento";
    lblTipoIncremento.texto = "Tipo de Incremento";
    // The increment rate and type stay hidden: nothing reads them into the calculation.
    txtTasaIncremento.visible = lblTasaIncremento.visible = false;
    comTipoIncremento.visible = lblTipoIncremento.visible = false;
    Reiniciar();
}

void FrmAportaciones::Reiniciar() {
    txtNoPagos.texto = "0";
    txtmontoAportacion.texto = "0";
    txtFondoFinal.texto = "0";
    txtTasaIncremento.texto = "0";
    comTipoIncremento.Limpiar();
    comTipoIncremento.texto.clear();
}

std::optional<double> FrmAportaciones::Leer(CuadroTexto& campo, const char* nombre, const char* mensaje, bool entero) {
    const std::optional<double> v = Importe(campo.texto);
    // Only non-negative values pass. Integer fields must also stay below 32767.5, checked before
    // AEntero makes the int16_t count, so 32767.4 passes and 32767.5 is refused. A refused field
    // goes back to "0" and `foco` names it.
    if (v && *v >= 0 && (!entero || *v < 32767.5)) return v;
    ui_.MostrarMensaje(Simple(mensaje));
    campo.texto = "0";
    foco = nombre;
    return std::nullopt;
}

void FrmAportaciones::Monto(CuadroTexto& campo, const char* nombre, const char* mensaje, bool entero,
                            void (*guardar)(EstadoProceso&, double)) {
    // An empty field gets its own message and is reset to "0" without calling Leer, so nothing is
    // stored.
    if (campo.texto.empty()) {
        ui_.MostrarMensaje(Simple("El Valor no puede quedar en blanco"));
        campo.texto = "0";
        return;
    }
    const std::optional<double> v = Leer(campo, nombre, mensaje, entero);
    // A zero is not stored, so a field set back to 0 leaves the earlier stored value in
    // EstadoProceso until butAceptar_Click writes all three.
    if (v && *v != 0) guardar(proceso_, *v);
}

void FrmAportaciones::txtNoPagos_LostFocus() {
    Monto(txtNoPagos, "txtNoPagos", kMensajePagos, true, [](EstadoProceso& p, double v) { p.AportNumPagos = AEntero(v); });
}

void FrmAportaciones::txtmontoAportacion_LostFocus() {
    Monto(txtmontoAportacion, "txtmontoAportacion", kMensajeMonto, false,
          [](EstadoProceso& p, double v) { p.AportMonto = v; });
}

void FrmAportaciones::txtFondoFinal_LostFocus() {
    Monto(txtFondoFinal, "txtFondoFinal", kMensajeFondo, false, [](EstadoProceso& p, double v) { p.AportFondoFinal = v; });
}

void FrmAportaciones::txtTasaIncremento_Change() {
    // Runs on every change, so the rate follows each keystroke; text that is no usable number
    // stores 0.
    proceso_.AportTasaIncremento = static_cast<float>(Numero(txtTasaIncremento.texto));
}

void FrmAportaciones::txtTasaIncremento_LostFocus() {
    if (const auto v = Importe(txtTasaIncremento.texto)) {
        try {
            // Reformats only a text that reads as an amount; if formatting throws, the text stays
            // as typed.
            txtTasaIncremento.texto = Formatear(*v, kF2);
        } catch (const std::exception&) {
        }
    }
}

FrmAportaciones::Resultado FrmAportaciones::butAceptar_Click() {
    // What the dialog shows when accepted is what the calculation uses, read whole; a text
    // that is no amount keeps the dialog open on it.
    const auto pagos = Leer(txtNoPagos, "txtNoPagos", kMensajePagos, true);
    // Fields are checked in order and the first refusal stops the check. EstadoProceso is written
    // only after all three pass, so a refusal leaves it as it was.
    if (!pagos) return Resultado::SinCambio;
    const auto monto = Leer(txtmontoAportacion, "txtmontoAportacion", kMensajeMonto, false);
    if (!monto) return Resultado::SinCambio;
    const auto fondo = Leer(txtFondoFinal, "txtFondoFinal", kMensajeFondo, false);
    if (!fondo) return Resultado::SinCambio;
    const int16_t numero = AEntero(*pagos);
    // With pagos 0 and monto 500, the dialog refuses and sends the person back to txtNoPagos.
    if (numero == 0 && (*monto != 0 || *fondo != 0)) {
        // An amount without a number of contributions would buy nothing, silently.
        ui_.MostrarMensaje(Simple("Indique el No. Aportaciones: sin él no se toman el monto ni el fondo final."));
        foco = "txtNoPagos";
        return Resultado::SinCambio;
    }
    proceso_.AportNumPagos = numero;
    proceso_.AportMonto = *monto;
    proceso_.AportFondoFinal = *fondo;
    abierto = false;
    // Resets the texts to "0", so the next opening starts clean while the stored values remain.
    Reiniciar();
    return numero != 0 ? Resultado::ConAportaciones : Resultado::SinAportaciones;
}

void FrmAportaciones::butCancelar_Click() { abierto = false; }

FrmEdad::FrmEdad(Interaccion& ui, EstadoProceso& proceso) : ui_(ui), proceso_(proceso) {
    cmdregresa.titulo = "Listo";
    cmdregresa.habilitado = false;
}

void FrmEdad::FijarEdad(const std::string& texto) {
    // Setting a box to the text it holds is no change: its change rules do not run.
    if (txtEdad.texto == texto) return;
    txtEdad.texto = texto;
    txtEdad_Change();
}

void FrmEdad::txtEdad_Change() {
    const double edad = Numero(txtEdad.texto);
    // Values of magnitude 1e6 or more are stored as 0.
    proceso_.EdadContratante = Currency::DesdeDouble(std::fabs(edad) < 1e6 ? edad : 0);
    // Change can only enable "Listo" and store EdadPadreTutor (for 18 up to below 32767.5);
    // disabling under 18 happens only in txtEdad_LostFocus.
    if (edad >= 18 && edad < 32767.5) {
        proceso_.EdadPadreTutor = AEntero(edad);
        cmdregresa.habilitado = true;
        foco = "cmdregresa";
    }
}

void FrmEdad::txtEdad_LostFocus() {
    const double edad = Numero(txtEdad.texto);
    proceso_.EdadContratante = Currency::DesdeDouble(std::fabs(edad) < 1e6 ? edad : 0);
    if (edad < 18) {
        cmdregresa.habilitado = false;
    } else {
        cmdregresa.habilitado = true;
        foco = "cmdregresa";
    }
}

void FrmEdad::txtFechaNacimiento_LostFocus(const Fecha& hoy) {
    auto fecha = LeerFecha(txtFechaNacimiento.texto);
    if (!fecha) {
        ui_.MostrarMensaje(Simple("Introduzca una fecha valida"));
        txtFechaNacimiento.texto.clear();
        cmdregresa.habilitado = false;
        return;
    }
    // A future date clears the field but, unlike an unreadable one, leaves "Listo" as it was.
    if (*fecha > hoy) {
        ui_.MostrarMensaje(Simple("fecha invalida verifique"));
        txtFechaNacimiento.texto.clear();
        return;
    }
    // Going through FijarEdad runs txtEdad_Change when the text differs, so EdadPadreTutor is set
    // by the change rule for ages of 18 or more.
    FijarEdad(std::to_string(EdadCumplida(*fecha, hoy)));
    if (proceso_.EdadContratante >= Currency::DesdeEntero(18)) {
        cmdregresa.habilitado = true;
        foco = "cmdregresa";
    }
}

void FrmEdad::cmdregresa_Click() { abierto = false; }

}  // namespace cv::app
