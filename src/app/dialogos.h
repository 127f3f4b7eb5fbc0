#pragma once
// The two small modal dialogs: "Aportaciones" (additional contributions) and "Edad del Padre o
// Tutor" (age of the adult who contracts for a minor).
#include <optional>
#include <string>

#include "app/controles.h"
#include "app/interaccion.h"
#include "app/proceso.h"
#include "core/fechas.h"

namespace cv::app {

class FrmAportaciones {
public:
    FrmAportaciones(Interaccion& ui, EstadoProceso& proceso);

    CuadroTexto txtNoPagos, txtmontoAportacion, txtFondoFinal, txtTasaIncremento;
    Etiqueta lblTasaIncremento, lblTipoIncremento;
    Lista comTipoIncremento;
    Boton butAceptar, butCancelar;
    bool abierto = false;  // shown modally
    std::string foco;      // the field a refusal sends the person back to

    void txtNoPagos_LostFocus();
    void txtmontoAportacion_LostFocus();
    void txtFondoFinal_LostFocus();
    void txtTasaIncremento_Change();
    void txtTasaIncremento_LostFocus();
    // Closes the dialog and puts its fields back to their start texts: contributions accepted
    // ("N&o" to be offered on the main window), or none (all three are 0). A field that is no
    // amount, or an amount without a number of contributions, is said and keeps the dialog
    // open (nothing changes on the main window).
    enum class Resultado { ConAportaciones, SinAportaciones, SinCambio };
    Resultado butAceptar_Click();
    void butCancelar_Click();  // hides it; fields keep their texts
    void Reiniciar();          // start texts

    static constexpr const char* kMensajePagos = "El No. Aportaciones debe ser un número entero de 0 en adelante.";
    static constexpr const char* kMensajeMonto = "El Monto de la Aportacion debe ser un número de 0 en adelante.";
    static constexpr const char* kMensajeFondo = "El Fondo Final debe ser un número de 0 en adelante.";

private:
    std::optional<double> Leer(CuadroTexto& campo, const char* nombre, const char* mensaje, bool entero);
    void Monto(CuadroTexto& campo, const char* nombre, const char* mensaje, bool entero,
               void (*guardar)(EstadoProceso&, double));
    Interaccion& ui_;
    EstadoProceso& proceso_;
};

class FrmEdad {
public:
    FrmEdad(Interaccion& ui, EstadoProceso& proceso);

    CuadroTexto txtFechaNacimiento, txtEdad;
    Boton cmdregresa;  // "Listo"
    std::string foco;
    bool abierto = true;

    void txtEdad_Change();
    void txtEdad_LostFocus();
    void txtFechaNacimiento_LostFocus(const Fecha& hoy);
    void cmdregresa_Click();
    void FijarEdad(const std::string& texto);  // a typed or computed change of the age

private:
    Interaccion& ui_;
    EstadoProceso& proceso_;
};

}  // namespace cv::app
