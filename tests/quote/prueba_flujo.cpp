// The editing workflow: which commands are offered after each step, the lines grid, and what
// "&Cancelar" and "&Nueva" keep and clear.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "quote/flujo.h"

namespace prueba_app {
namespace {

using cv::cotizacion::FlujoLineas;

// The visibility of the four commands and of the lines grid. Expectations are written as brace
// lists, so the field order here is the order every Esperar call relies on.
struct Estados {
    bool calcularVisible, cancelarVisible, aceptarVisible, agregarVisible, rejillaVisible;
};

Estados Leer(const FrmCotizador& w) {
    return {w.butCalcular.visible, w.butCancelar.visible, w.butAceptar.visible, w.butAgregar.visible,
            w.dbgProductosPaquete.visible};
}

// Each flag is compared on its own and tagged with its command's caption, so a failure names the
// control that differs.
void Esperar(const FrmCotizador& w, Estados e) {
    const Estados r = Leer(w);
    EXPECT_EQ(r.calcularVisible, e.calcularVisible) << "Ca&lcular";
    EXPECT_EQ(r.cancelarVisible, e.cancelarVisible) << "&Cancelar";
    EXPECT_EQ(r.aceptarVisible, e.aceptarVisible) << "&Aceptar";
    EXPECT_EQ(r.agregarVisible, e.agregarVisible) << "Ag&regar";
    EXPECT_EQ(r.rejillaVisible, e.rejillaVisible) << "rejilla";
}

// A session with only the lines workflow bound to its window: age 40, agent 7, sum 1,000,000.00.
// Unlike the calculation fixture, it does not call the sum's lost-focus handler.
struct Flujo : Sesion {
    FlujoLineas f{w};
    Flujo() {
        Nombre("ANA LOPEZ");
        Edad("40");
        w.txtNumAge.texto = "7";
        w.FijarSumaAsegurada("1,000,000.00");
    }
    // The share is typed before leaving its field, so the buttons shown afterwards reflect that
    // share.
    void Linea(const std::string& codigo, const std::string& pago, const std::string& participacion) {
        Producto(codigo);
        Pago(pago);
        w.txtParticipacion.texto = participacion;
        SalirParticipacion();
    }
};

// A share of 100 keeps "Ca&lcular" and "&Cancelar" on offer, and "&Aceptar" then stores nothing. A
// share under 100 swaps them for "&Aceptar" and the grid. Accepting stores the line, leaves edit
// mode, enables "&Generar" and "&Nueva", and shows the line in grid row 1 with its name, share 60,
// and terms 20 and 20.
TEST(Flujo, VariasLineasConAceptarYAgregar) {
    Flujo s;
    Esperar(s.w, {true, true, false, false, false});  // window start
    EXPECT_EQ(s.w.ModoEdicion, 1);

    s.Linea("1", "20", "100");
    Esperar(s.w, {true, true, false, false, false});  // share left at 100
    s.f.butAceptar_Click();                            // a whole share: nothing happens
    EXPECT_EQ(s.f.tabla.NumLineasCotizacion, 0);

    s.w.txtParticipacion.texto = "60";
    s.SalirParticipacion();
    Esperar(s.w, {false, false, true, false, true});  // share left not 100
    s.f.butAceptar_Click();
    Esperar(s.w, {true, true, false, true, true});
    EXPECT_TRUE(s.w.butGenerar.habilitado);
    EXPECT_TRUE(s.w.butBorrar.habilitado);
    EXPECT_EQ(s.w.ModoEdicion, 0);
    ASSERT_EQ(s.f.tabla.NumLineasCotizacion, 1);
    EXPECT_EQ(s.w.dbgProductosPaquete.filas, 2);
    EXPECT_EQ(s.w.dbgProductosPaquete.Celda(1, 0), s.NombreProducto("1"));
    EXPECT_EQ(s.w.dbgProductosPaquete.Celda(1, 1), "60");
    EXPECT_EQ(s.w.dbgProductosPaquete.Celda(1, 2), "20");
    EXPECT_EQ(s.w.dbgProductosPaquete.Celda(1, 3), "20");

    // "Ag&regar" returns to edit mode (1). While a line is being edited, "&Generar" and the lines
    // grid are disabled.
    s.f.butAgregar_Click();
    Esperar(s.w, {true, true, true, false, true});
    EXPECT_FALSE(s.w.butGenerar.habilitado);
    EXPECT_FALSE(s.w.dbgProductosPaquete.habilitado);
    EXPECT_EQ(s.w.ModoEdicion, 1);

    s.Linea("15", "20", "40");
    s.f.butAceptar_Click();
    ASSERT_EQ(s.f.tabla.NumLineasCotizacion, 2);
    // Lines are numbered from 1, so the second line's name and flags sit at index 2.
    EXPECT_EQ(s.f.tabla.NombresLinea[2], s.NombreProducto("15"));  // its own name at its own row
    EXPECT_EQ(s.f.tabla.LineasCotizacion[2].Dotal2, 1);           // lines after the first: second flag set
    EXPECT_EQ(s.w.dbgProductosPaquete.Celda(2, 1), "40");

    // Selecting the header loads nothing; a line row loads the line back.
    s.f.dbgProductosPaquete_RowColChange(0, true);
    EXPECT_EQ(s.f.tabla.LineaSeleccionada, 0);
    s.f.dbgProductosPaquete_RowColChange(1, true);
    EXPECT_EQ(s.w.txtProducto.texto, "1");
    EXPECT_EQ(s.w.txtParticipacion.texto, "60");
}

// Ten lines of 10 % fit. Each line after the first needs "Ag&regar", because accepting leaves edit
// mode. An eleventh accept keeps the count at 10 and reports exactly one validation message.
TEST(Flujo, OnceLineasNoCaben) {
    Flujo s;
    for (int k = 1; k <= 10; ++k) {
        if (k > 1) s.f.butAgregar_Click();
        s.Linea("1", "20", "10");
        s.f.butAceptar_Click();
    }
    ASSERT_EQ(s.f.tabla.NumLineasCotizacion, 10);
    s.guion.mensajes.clear();
    s.f.butAgregar_Click();
    s.Linea("1", "20", "10");
    s.f.butAceptar_Click();
    EXPECT_EQ(s.f.tabla.NumLineasCotizacion, 10);
    EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion("La cotización admite como máximo 10 planes")});
}

// "&Cancelar" keeps the prospect's name and age but clears the stored lines and their names, the
// premium text, the parent's age and the contribution boxes, and goes back to edit mode.
TEST(Flujo, CancelarConservaAlProspectoYNuevaLoBorra) {
    Flujo s;
    s.Linea("1", "20", "60");
    s.f.butAceptar_Click();
    s.w.txtprimaneta.texto = "5,000.00 ";
    s.w.Proceso().EdadPadreTutor = 40;
    s.f.butCancelar_Click();
    Esperar(s.w, {true, true, false, false, false});
    EXPECT_EQ(s.w.txtNombre.texto, "ANA LOPEZ");
    EXPECT_EQ(s.w.txtEdad.texto, "40");
    EXPECT_EQ(s.f.tabla.NumLineasCotizacion, 0);
    EXPECT_EQ(s.f.tabla.NombresLinea[1], "");
    EXPECT_EQ(s.w.txtprimaneta.texto, "");
    EXPECT_EQ(s.w.Proceso().EdadPadreTutor, 0);
    EXPECT_EQ(s.w.ModoEdicion, 1);
    EXPECT_EQ(s.w.Aportaciones().txtNoPagos.texto, "");

    s.Linea("1", "20", "100");
    // The M.A. rider is toggled through its click handler, which must show the accidental-death
    // description before "&Nueva" is tested.
    s.Alternar(s.w.chkma, &FrmCotizador::chkma_Click);
    ASSERT_TRUE(s.w.porAccidente.Visible());
    s.guion.mensajes.clear();
    // The "&Nueva" command clears the prospect as well. It restores annual payment and a 5.5
    // interest rate, disables "&Generar", "&Nueva" and the product box, and moves the focus to the
    // name.
    s.f.butBorrar_Click();
    EXPECT_FALSE(s.w.porAccidente.Visible());  // no description of a rider no longer ticked
    EXPECT_TRUE(s.guion.mensajes.empty());  // emptying the sum from "&Nueva" is no typing mistake
    Esperar(s.w, {true, true, false, false, false});
    EXPECT_EQ(s.w.txtNombre.texto, "");
    EXPECT_EQ(s.w.txtEdad.texto, "");
    EXPECT_EQ(s.w.txtSumaAseguradaGlobal.texto, "");
    EXPECT_EQ(s.w.comFormaPago.texto, "Anual");
    EXPECT_EQ(s.w.txtTasaInteres.texto, "5.5");
    EXPECT_EQ(s.w.txtPagoFraccionado.texto, " ");
    EXPECT_FALSE(s.w.butGenerar.habilitado);
    EXPECT_FALSE(s.w.butBorrar.habilitado);
    EXPECT_FALSE(s.w.dbcProducto.habilitado);
    EXPECT_EQ(s.w.foco, "txtNombre");
}

}  // namespace
}  // namespace prueba_app
