// The two small dialogs: "Aportaciones" opened from the main window, and "Edad del Padre o
// Tutor".
#include <optional>
#include <tuple>

#include "apoyo.h"

namespace prueba_app {
namespace {

using Resultado = FrmAportaciones::Resultado;

// Shown when any of the three contribution fields is left blank.
const Mensaje kEnBlanco = Simple("El Valor no puede quedar en blanco");

// Sets the text and then runs the field's lost-focus handler, as leaving the field would; the
// handler is passed as a member pointer, so one helper serves every field.
void Teclear(CuadroTexto& campo, const std::string& texto, FrmAportaciones& d, void (FrmAportaciones::*salir)()) {
    campo.texto = texto;
    (d.*salir)();
}

// The texts typed into the count, amount and final fund fields.
struct Aportacion {
    std::string pagos, monto, fondo;
};

// Opens "Aportaciones" from the main window, types the three fields (leaving each) and
// accepts; the dialog's answer.
std::optional<Resultado> Aceptar(Sesion& s, const Aportacion& a) {
    // Stays empty if the dialog is never opened; callers assert that it holds a value.
    std::optional<Resultado> r;
    // The script runs this callback while cmdPrimasAdicionales_Click is executing, so r holds the
    // dialog's answer by the time that call returns.
    s.guion.enAportaciones = [&](FrmAportaciones& d) {
        EXPECT_TRUE(d.abierto);
        Teclear(d.txtNoPagos, a.pagos, d, &FrmAportaciones::txtNoPagos_LostFocus);
        Teclear(d.txtmontoAportacion, a.monto, d, &FrmAportaciones::txtmontoAportacion_LostFocus);
        Teclear(d.txtFondoFinal, a.fondo, d, &FrmAportaciones::txtFondoFinal_LostFocus);
        r = d.butAceptar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    return r;
}

// A new dialog shows "0" in all four fields, hides the increment controls and has an empty type
// list.
TEST(Aportaciones, AlAbrir) {
    Sesion s;
    FrmAportaciones& d = s.w.Aportaciones();
    for (const CuadroTexto* c : {&d.txtNoPagos, &d.txtmontoAportacion, &d.txtFondoFinal, &d.txtTasaIncremento})
        EXPECT_EQ(c->texto, "0");
    for (const Control* c : std::initializer_list<const Control*>{&d.txtTasaIncremento, &d.lblTasaIncremento,
                                                                  &d.comTipoIncremento, &d.lblTipoIncremento})
        EXPECT_FALSE(c->visible);
    EXPECT_TRUE(d.comTipoIncremento.elementos.empty());
    EXPECT_EQ(d.butAceptar.titulo, "Aceptar");
    EXPECT_EQ(d.butCancelar.titulo, "Cancelar");
    bool visto = false;
    s.guion.enAportaciones = [&](FrmAportaciones& abierto) {
        // Checks identity: the dialog the main window opens is the very object that Aportaciones()
        // returns.
        visto = abierto.abierto && &abierto == &d;
        abierto.butCancelar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    EXPECT_TRUE(visto);
    // Cancelling closes the dialog.
    EXPECT_FALSE(d.abierto);
}

// A field's name (compared with the dialog's focus), the box itself, and its lost-focus handler.
struct Campo {
    const char* nombre;
    CuadroTexto FrmAportaciones::*campo;
    void (FrmAportaciones::*salir)();
};

// The order gives the indices used by ValorAlSalirDelCampo: 0 is the count, 1 the amount, 2 the
// final fund.
const std::vector<Campo> kCampos = {
    {"txtNoPagos", &FrmAportaciones::txtNoPagos, &FrmAportaciones::txtNoPagos_LostFocus},
    {"txtmontoAportacion", &FrmAportaciones::txtmontoAportacion, &FrmAportaciones::txtmontoAportacion_LostFocus},
    {"txtFondoFinal", &FrmAportaciones::txtFondoFinal, &FrmAportaciones::txtFondoFinal_LostFocus},
};

// Checks the three stored contribution values; the doubles are compared to within a few ulps.
void Guardados(const EstadoProceso& p, int pagos, double monto, double fondo) {
    EXPECT_EQ(p.AportNumPagos, pagos);
    EXPECT_DOUBLE_EQ(p.AportMonto, monto);
    EXPECT_DOUBLE_EQ(p.AportFondoFinal, fondo);
}

// Leaving any field blank gives kEnBlanco once, puts "0" back in the field and leaves the stored
// 5, 100 and 200 untouched.
TEST(Aportaciones, CampoEnBlanco) {
    for (const auto& c : kCampos) {
        SCOPED_TRACE(c.nombre);
        Sesion s;
        s.proceso.AportNumPagos = 5;
        s.proceso.AportMonto = 100;
        s.proceso.AportFondoFinal = 200;
        FrmAportaciones& d = s.w.Aportaciones();
        Teclear(d.*c.campo, "", d, c.salir);
        EXPECT_EQ(s.guion.mensajes, Mensajes{kEnBlanco});
        EXPECT_EQ((d.*c.campo).texto, "0");
        Guardados(s.proceso, 5, 100, 200);
    }
}

TEST(Aportaciones, ValorAlSalirDelCampo) {
    struct Caso {
        // Index into kCampos.
        size_t campo;
        std::string texto;
        int pagos;
        double monto, fondo;
        std::string queda;   // the field's text afterwards
        std::string mensaje;  // empty: none
    };
    // The messages are taken from the dialog's own constants, so the test follows their wording.
    const std::string pagos = FrmAportaciones::kMensajePagos, monto = FrmAportaciones::kMensajeMonto,
                      fondo = FrmAportaciones::kMensajeFondo;
    // Start values 5, 100, 200: a zero typed leaves them; an amount is read whole, thousands
    // separators and all; a text that is no amount is refused and the field goes back to 0.
    const std::vector<Caso> casos = {
        {0, "3", 3, 100, 200, "3", ""},           {0, "2.5", 2, 100, 200, "2.5", ""},
        {0, "3.5", 4, 100, 200, "3.5", ""},       {0, "0", 5, 100, 200, "0", ""},
        {0, "abc", 5, 100, 200, "0", pagos},      {0, "-3", 5, 100, 200, "0", pagos},
        {0, "40000", 5, 100, 200, "0", pagos},    {1, "1500.75", 5, 1500.75, 200, "1500.75", ""},
        {1, "10,000", 5, 10000, 200, "10,000", ""}, {1, "10,00", 5, 100, 200, "0", monto},
        {1, "-5000", 5, 100, 200, "0", monto},    {1, "0", 5, 100, 200, "0", ""},
        {2, "250000", 5, 100, 250000, "250000", ""}, {2, "1,250,000.50", 5, 100, 1250000.5, "1,250,000.50", ""},
        {2, "0", 5, 100, 200, "0", ""},           {2, "0.00", 5, 100, 200, "0.00", ""},
        {2, "12a", 5, 100, 200, "0", fondo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(kCampos[c.campo].nombre) + " '" + c.texto + "'");
        Sesion s;
        s.proceso.AportNumPagos = 5;
        s.proceso.AportMonto = 100;
        s.proceso.AportFondoFinal = 200;
        FrmAportaciones& d = s.w.Aportaciones();
        Teclear(d.*kCampos[c.campo].campo, c.texto, d, kCampos[c.campo].salir);
        EXPECT_EQ((d.*kCampos[c.campo].campo).texto, c.queda);
        Guardados(s.proceso, c.pagos, c.monto, c.fondo);
        // At most one message, and only when the row names one.
        EXPECT_EQ(s.guion.mensajes, c.mensaje.empty() ? Mensajes{} : Mensajes{Simple(c.mensaje)});
        // After a refusal, focus returns to the refused field under its kCampos name.
        if (!c.mensaje.empty()) {
            EXPECT_EQ(d.foco, kCampos[c.campo].nombre);
        }
    }
}

// Accepting with a count gives ConAportaciones and stores the values; all zeros gives
// SinAportaciones. An amount or fund with a zero count gives SinCambio and keeps the dialog open.
TEST(Aportaciones, Aceptar) {
    struct Caso {
        Aportacion tecleado;
        Resultado resultado;
        int pagos;
        double monto, fondo;
        std::vector<std::string> mensajes;  // leaving the fields, then "Aceptar"
    };
    // The literal text expected when an amount or fund is given without a count.
    const std::string sinPagos = "Indique el No. Aportaciones: sin él no se toman el monto ni el fondo final.";
    const std::string pagos = FrmAportaciones::kMensajePagos;
    const std::vector<Caso> casos = {
        {{"3", "1000", "0"}, Resultado::ConAportaciones, 3, 1000, 0, {}},
        {{"3", "10,000", "0"}, Resultado::ConAportaciones, 3, 10000, 0, {}},
        {{"3", "0", "0"}, Resultado::ConAportaciones, 3, 0, 0, {}},
        {{"2.5", "500", "80000"}, Resultado::ConAportaciones, 2, 500, 80000, {}},
        {{"0", "0", "0"}, Resultado::SinAportaciones, 0, 0, 0, {}},
        // A count that is no number is refused as the field is left, and goes back to 0.
        {{"abc", "0", "0"}, Resultado::SinAportaciones, 0, 0, 0, {pagos}},
        // Refused, the dialog stays open: an amount that would silently buy nothing.
        {{"0", "500", "0"}, Resultado::SinCambio, 0, 500, 0, {sinPagos}},
        {{"0", "0", "100000"}, Resultado::SinCambio, 0, 0, 100000, {sinPagos}},
        {{"abc", "100", "0"}, Resultado::SinCambio, 0, 100, 0, {pagos, sinPagos}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.tecleado.pagos + "' '" + c.tecleado.monto + "' '" + c.tecleado.fondo + "'");
        Sesion s;
        const auto r = Aceptar(s, c.tecleado);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.resultado);
        Mensajes esperados;
        for (const auto& m : c.mensajes) esperados.push_back(Simple(m));
        EXPECT_EQ(s.guion.mensajes, esperados);
        FrmAportaciones& d = s.w.Aportaciones();
        // Stored values are checked only when the dialog closed; on close every field is reset to
        // "0".
        if (c.resultado != Resultado::SinCambio) {
            Guardados(s.proceso, c.pagos, c.monto, c.fondo);
            EXPECT_FALSE(d.abierto);
            for (const CuadroTexto* t : {&d.txtNoPagos, &d.txtmontoAportacion, &d.txtFondoFinal, &d.txtTasaIncremento})
                EXPECT_EQ(t->texto, "0");
        } else {
            EXPECT_TRUE(d.abierto);
            // A refused acceptance puts focus on the count, the field that is missing.
            EXPECT_EQ(d.foco, "txtNoPagos");
        }
    }
}

// Enter accepts without leaving the field last typed: "Aceptar" reads it whole and refuses
// a text that is no amount, keeping the dialog open on it.
TEST(Aportaciones, AceptarSinSalirDelCampo) {
    Sesion s;
    std::optional<Resultado> r;
    s.guion.enAportaciones = [&](FrmAportaciones& d) {
        Teclear(d.txtNoPagos, "3", d, &FrmAportaciones::txtNoPagos_LostFocus);
        d.txtmontoAportacion.texto = "1,0";
        // r is overwritten by the second click, so only the final answer is checked.
        r = d.butAceptar_Click();
        EXPECT_TRUE(d.abierto);
        EXPECT_EQ(d.foco, "txtmontoAportacion");
        d.txtmontoAportacion.texto = "1,000";
        r = d.butAceptar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    // Only one message in all: the refusal from the first acceptance.
    EXPECT_EQ(s.guion.mensajes, Mensajes{Simple(FrmAportaciones::kMensajeMonto)});
    EXPECT_EQ(r, Resultado::ConAportaciones);
    Guardados(s.proceso, 3, 1000, 0);
}

// The first acceptance stores 5 and 1000. In the second opening, typing zeros and leaving the
// fields keeps those stored values; only Aceptar replaces them, with zeros and SinAportaciones.
TEST(Aportaciones, CeroTecleadoSoloCuentaAlAceptar) {
    Sesion s;
    ASSERT_EQ(Aceptar(s, {"5", "1000", "0"}), Resultado::ConAportaciones);
    ASSERT_EQ(s.proceso.AportNumPagos, 5);

    std::optional<Resultado> r;
    s.guion.enAportaciones = [&](FrmAportaciones& d) {
        Teclear(d.txtNoPagos, "0", d, &FrmAportaciones::txtNoPagos_LostFocus);
        Teclear(d.txtmontoAportacion, "0", d, &FrmAportaciones::txtmontoAportacion_LostFocus);
        EXPECT_EQ(s.proceso.AportNumPagos, 5);
        EXPECT_DOUBLE_EQ(s.proceso.AportMonto, 1000);
        r = d.butAceptar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    EXPECT_EQ(r, Resultado::SinAportaciones);
    Guardados(s.proceso, 0, 0, 0);
}

// Cancel keeps the typed texts. The count of 4, stored when its field was left, stays stored; the
// amount 750 was never left, so it is not stored.
TEST(Aportaciones, CancelarConservaLosTextos) {
    Sesion s;
    s.guion.enAportaciones = [&](FrmAportaciones& d) {
        Teclear(d.txtNoPagos, "4", d, &FrmAportaciones::txtNoPagos_LostFocus);
        d.txtmontoAportacion.texto = "750";
        d.butCancelar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    FrmAportaciones& d = s.w.Aportaciones();
    EXPECT_FALSE(d.abierto);
    EXPECT_EQ(d.txtNoPagos.texto, "4");
    EXPECT_EQ(d.txtmontoAportacion.texto, "750");
    Guardados(s.proceso, 4, 0, 0);
}

// After contributions are set and the rate is changed, butNo_Click undoes them all and restores
// the defaults of the main window.
TEST(Aportaciones, NoCancelaLasAportaciones) {
    Sesion s;
    s.guion.enAportaciones = [&](FrmAportaciones& d) {
        Teclear(d.txtNoPagos, "3", d, &FrmAportaciones::txtNoPagos_LostFocus);
        Teclear(d.txtmontoAportacion, "1000", d, &FrmAportaciones::txtmontoAportacion_LostFocus);
        Teclear(d.txtFondoFinal, "50000", d, &FrmAportaciones::txtFondoFinal_LostFocus);
        d.txtTasaIncremento.texto = "2";
        d.txtTasaIncremento_Change();
        d.butCancelar_Click();
    };
    s.w.cmdPrimasAdicionales_Click();
    ASSERT_EQ(s.proceso.AportNumPagos, 3);
    // The rate is stored by txtTasaIncremento_Change alone, which lets the later check see
    // butNo_Click reset it.
    ASSERT_FLOAT_EQ(s.proceso.AportTasaIncremento, 2);
    // As the view leaves it after contributions were accepted, in tariff mode.
    s.w.butNo.visible = true;
    s.w.cmdPrimasAdicionales.visible = false;
    s.w.comTipoIncremento.MostrarTexto("Geometrico");
    s.w.txtEdadInicial.texto = "20";
    s.w.txtEdadFinal.texto = "60";
    s.w.optDetalle.seleccionado = false;
    s.w.optResumen.seleccionado = true;

    // Hides butNo, shows cmdPrimasAdicionales, zeroes the stored values and the rate, resets the
    // dialog's texts to "0", the type to "Aritmetico", the ages to 15 and 70, and selects Detalle,
    // with no message.
    s.w.butNo_Click();
    EXPECT_FALSE(s.w.butNo.visible);
    EXPECT_TRUE(s.w.cmdPrimasAdicionales.visible);
    Guardados(s.proceso, 0, 0, 0);
    EXPECT_EQ(s.proceso.AportTasaIncremento, 0);
    FrmAportaciones& d = s.w.Aportaciones();
    for (const CuadroTexto* t : {&d.txtNoPagos, &d.txtmontoAportacion, &d.txtFondoFinal, &d.txtTasaIncremento})
        EXPECT_EQ(t->texto, "0");
    EXPECT_EQ(s.w.comTipoIncremento.texto, "Aritmetico");
    EXPECT_EQ(s.w.txtEdadInicial.texto, "15");
    EXPECT_EQ(s.w.txtEdadFinal.texto, "70");
    EXPECT_TRUE(s.w.optDetalle.seleccionado);
    EXPECT_FALSE(s.w.optResumen.seleccionado);
    EXPECT_TRUE(s.guion.mensajes.empty());
}

// The change handler stores the parsed rate at once, and text that is no number or is empty stores
// 0. On leaving, a number is shown with two decimals and thousands separators ("1234.5" becomes
// "1,234.50"), while any other text stays as typed.
TEST(Aportaciones, TasaDeIncremento) {
    const std::vector<std::tuple<std::string, float, std::string>> casos = {
        {"2.5", 2.5f, "2.50"}, {"1234.5", 1234.5f, "1,234.50"}, {"abc", 0, "abc"}, {"", 0, ""},
    };
    for (const auto& [texto, tasa, alSalir] : casos) {
        SCOPED_TRACE("'" + texto + "'");
        Sesion s;
        FrmAportaciones& d = s.w.Aportaciones();
        d.txtTasaIncremento.texto = texto;
        d.txtTasaIncremento_Change();
        EXPECT_FLOAT_EQ(s.proceso.AportTasaIncremento, tasa);
        d.txtTasaIncremento_LostFocus();
        EXPECT_EQ(d.txtTasaIncremento.texto, alSalir);
    }
}

// A number too large for a double is typed like any other text; no rule lets it escape.
TEST(Aportaciones, NumeroDesbordadoNoEscapa) {
    // Beyond the range of a double; each field gets a fresh session, and the test only requires
    // that no handler throws.
    const std::string enorme = "1E999";
    for (const auto& c : kCampos) {
        SCOPED_TRACE(c.nombre);
        Sesion s;
        FrmAportaciones& d = s.w.Aportaciones();
        EXPECT_NO_THROW(Teclear(d.*c.campo, enorme, d, c.salir));
        EXPECT_NO_THROW(d.butAceptar_Click());
    }
    Sesion s;
    FrmAportaciones& d = s.w.Aportaciones();
    d.txtTasaIncremento.texto = enorme;
    EXPECT_NO_THROW(d.txtTasaIncremento_Change());
    EXPECT_NO_THROW(d.txtTasaIncremento_LostFocus());
}

// ---------------------------------------------------------------- "Edad del Padre o Tutor"

struct Dialogo {
    // guion and proceso are declared before d, so both are built before FrmEdad receives them;
    // members are initialised in declaration order.
    Guion guion;
    EstadoProceso proceso;
    FrmEdad d{guion, proceso};
};

// The dialog is open as soon as it is constructed, with "Listo" disabled; calling its handler
// directly closes it.
TEST(EdadDelTutor, AlAbrir) {
    Dialogo x;
    EXPECT_EQ(x.d.cmdregresa.titulo, "Listo");
    EXPECT_FALSE(x.d.cmdregresa.habilitado);
    EXPECT_TRUE(x.d.abierto);
    x.d.cmdregresa_Click();
    EXPECT_FALSE(x.d.abierto);
}

// An age of 18 or more enables Listo, stores the age in EdadPadreTutor and moves focus to
// cmdregresa. Below 18, as well as 0, blank or not a number, leaves the previous 33.
// EdadContratante always takes the typed value: "17.5" gives 17.5, "abc" gives 0.
TEST(EdadDelTutor, EdadTecleada) {
    struct Caso {
        std::string edad;
        bool listo;
        int16_t tutor;
        double contratante;
    };
    const std::vector<Caso> casos = {
        {"17", false, 33, 17}, {"17.5", false, 33, 17.5}, {"18", true, 18, 18}, {"40", true, 40, 40},
        {"0", false, 33, 0},   {"", false, 33, 0},        {"abc", false, 33, 0}, {"70", true, 70, 70},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.edad + "'");
        Dialogo x;
        x.proceso.EdadPadreTutor = 33;
        x.d.foco = "txtEdad";
        x.d.FijarEdad(c.edad);
        EXPECT_EQ(x.d.cmdregresa.habilitado, c.listo);
        EXPECT_EQ(x.proceso.EdadPadreTutor, c.tutor);
        EXPECT_DOUBLE_EQ(x.proceso.EdadContratante.ComoDouble(), c.contratante);
        EXPECT_EQ(x.d.foco, c.listo ? "cmdregresa" : "txtEdad");
        // Leaving the field changes nothing further and shows no message.
        x.d.txtEdad_LostFocus();
        EXPECT_EQ(x.d.cmdregresa.habilitado, c.listo);
        EXPECT_EQ(x.proceso.EdadPadreTutor, c.tutor);
        EXPECT_TRUE(x.guion.mensajes.empty());
    }
}

TEST(EdadDelTutor, NumeroDesbordadoNoEscapa) {
    Dialogo x;
    EXPECT_NO_THROW(x.d.FijarEdad("1E999"));
    EXPECT_NO_THROW(x.d.txtEdad_LostFocus());
}

// Typing down from 40 through 4, blank, 1 and 17, then leaving the field, disables Listo.
// EdadPadreTutor keeps the 40 it last accepted, while EdadContratante follows the typed 17.
TEST(EdadDelTutor, BajarDe18AlSalirDeshabilitaListo) {
    Dialogo x;
    x.d.FijarEdad("4");
    x.d.FijarEdad("40");
    ASSERT_TRUE(x.d.cmdregresa.habilitado);
    x.d.FijarEdad("4");
    x.d.FijarEdad("");
    x.d.FijarEdad("1");
    x.d.FijarEdad("17");
    x.d.txtEdad_LostFocus();
    EXPECT_FALSE(x.d.cmdregresa.habilitado);
    EXPECT_EQ(x.proceso.EdadPadreTutor, 40);
    EXPECT_DOUBLE_EQ(x.proceso.EdadContratante.ComoDouble(), 17);
}

// Relative to kHoy, a birth on 15/06/2007 gives 18 and one a day later gives 17. An empty,
// impossible or unreadable date is cleared with "Introduzca una fecha valida", and a previously
// accepted age is kept. 16/06/2025 is refused with a different message.
TEST(EdadDelTutor, FechaDeNacimiento) {
    struct Caso {
        std::string fecha, edadPrevia;
        Mensajes mensajes;
        std::string fechaQueda, edad;
        bool listo;
        int16_t tutor;
    };
    const Mensajes invalida = {Simple("Introduzca una fecha valida")};
    const std::vector<Caso> casos = {
        {"15/06/1985", "", {}, "15/06/1985", "40", true, 40},
        {"15/06/2007", "", {}, "15/06/2007", "18", true, 18},
        {"16/06/2007", "", {}, "16/06/2007", "17", false, 0},
        {"16/06/2007", "40", {}, "16/06/2007", "17", true, 40},
        {"", "", invalida, "", "", false, 0},
        {"", "40", invalida, "", "40", false, 40},
        {"31/02/1980", "40", invalida, "", "40", false, 40},
        {"abc", "", invalida, "", "", false, 0},
        {"16/06/2025", "", {Simple("fecha invalida verifique")}, "", "", false, 0},
        {"16/06/2025", "40", {Simple("fecha invalida verifique")}, "", "40", true, 40},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.fecha + "' con edad '" + c.edadPrevia + "'");
        Dialogo x;
        // A previous age is typed and its field left, so the row starts from whatever that age
        // accepted.
        if (!c.edadPrevia.empty()) {
            x.d.FijarEdad(c.edadPrevia);
            x.d.txtEdad_LostFocus();
        }
        x.d.txtFechaNacimiento.texto = c.fecha;
        x.d.txtFechaNacimiento_LostFocus(kHoy);
        EXPECT_EQ(x.guion.mensajes, c.mensajes);
        EXPECT_EQ(x.d.txtFechaNacimiento.texto, c.fechaQueda);
        EXPECT_EQ(x.d.txtEdad.texto, c.edad);
        EXPECT_EQ(x.d.cmdregresa.habilitado, c.listo);
        EXPECT_EQ(x.proceso.EdadPadreTutor, c.tutor);
        // Focus on cmdregresa is checked only when the date itself made the dialog ready without a
        // message.
        if (c.listo && c.mensajes.empty()) {
            EXPECT_EQ(x.d.foco, "cmdregresa");
        }
    }
}

}  // namespace
}  // namespace prueba_app
