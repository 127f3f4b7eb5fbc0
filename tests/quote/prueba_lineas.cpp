// The quote-line table and the checks before a calculation, in their order and with their
// exact messages.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "quote/lineas.h"

namespace prueba_app {
namespace {

using cv::LineaCotizacion;
using cv::cotizacion::ChequeoCotizacion;
using cv::cotizacion::ChequeoEntrada;
using cv::cotizacion::ChequeoLinea;
using cv::cotizacion::GuardarLinea;
using cv::cotizacion::JuegoBanderas;
using cv::cotizacion::TablaLineas;

// A prospect ready to quote: name, age, agent, sum assured; then a product and its term.
struct Cotizando : Sesion {
    // A table of its own, separate from any workflow. Tests write lines straight into it and pass
    // it to the checks together with the window.
    TablaLineas t;
    // Age defaults to 35. The agent and the sum are filled so that only what a test changes can
    // fail a check.
    explicit Cotizando(const std::string& edad = "35") {
        Nombre("JUAN PEREZ");
        Edad(edad);
        w.txtNumAge.texto = "123";
        w.FijarSumaAsegurada("1,000,000.00");
    }
    // Fills the window's line boxes, the way a user would, for the checks that read the window.
    void Plan(const std::string& codigo, const std::string& pago) {
        Producto(codigo);
        Pago(pago);
        SalirParticipacion();
    }
    // Writes slot k (numbered from 1) directly, without the window's checks, as product 1. The
    // line count is raised to k but never lowered, so it always equals the highest slot written.
    // For example, writing slot 3 into an empty table gives a count of 3.
    void Linea(int k, float participacion, int seguro = 20, uint8_t edadAlcanzada = 0) {
        LineaCotizacion& l = t.LineasCotizacion[static_cast<size_t>(k)];
        l.Producto = "1";
        l.Participacion = participacion;
        l.PlazoSeguro = static_cast<int16_t>(seguro);
        l.EdadAlcanzada = edadAlcanzada;
        t.NumLineasCotizacion = static_cast<int16_t>(std::max<int>(t.NumLineasCotizacion, k));
    }
};

// The shares add up to 100 to the hundredth, whatever the order. Rounding the running sum after
// each line (33.4 + 66.4 gave 33 then 99; 33.3 + 33.3 + 33.4 gave 33, 66 and 99) refused
// compositions that add up to 100 and passed some that do not.
TEST(ChequeoCotizacion, LasParticipacionesSumanCien) {
    struct Caso {
        std::vector<float> participaciones;
        std::string mensaje;  // empty: passes
    };
    // Every failing message starts with this text, followed by the sum to two decimals and a hint.
    const std::string dif = "La composición del paquete es diferente del 100%: las participaciones suman ";
    // A sum under 100 suggests adding the missing share: 33.4 + 66.4 = 99.8 leaves 0.2. A sum over
    // 100 suggests only starting again: 50.5 + 50 = 100.5. The 99.99 case shows that the check
    // works to the hundredth.
    const std::vector<Caso> casos = {
        {{100}, ""},
        {{33.3f, 33.3f, 33.4f}, ""},
        {{25.5f, 25.5f, 49}, ""},
        {{33.6f, 66.4f}, ""},
        {{50.5f, 49.5f}, ""},
        {{12.25f, 12.25f, 75.5f}, ""},
        {{33.4f, 66.4f}, dif + "99.8%. Agregue con \"Agregar\" una línea con el 0.2% que falta, o empiece de nuevo con \"Cancelar\"."},
        {{50.5f, 50}, dif + "100.5%. Empiece de nuevo con \"Cancelar\" y capture participaciones que sumen 100%."},
        {{99.99f}, dif + "99.99%. Agregue con \"Agregar\" una línea con el 0.01% que falta, o empiece de nuevo con \"Cancelar\"."},
    };
    for (const auto& c : casos) {
        std::string nombre;
        // The trace name prints each share with six decimals of its float value, so a share like
        // 33.3f can appear slightly below 33.3.
        for (float p : c.participaciones) nombre += std::to_string(p) + " ";
        SCOPED_TRACE(nombre);
        Cotizando s;
        for (size_t k = 0; k < c.participaciones.size(); ++k) s.Linea(static_cast<int>(k + 1), c.participaciones[k]);
        s.guion.mensajes.clear();
        // The check returns true exactly in the cases that expect no message.
        EXPECT_EQ(ChequeoCotizacion(s.w, s.t), c.mensaje.empty());
        if (!c.mensaje.empty()) {
            EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion(c.mensaje)});
            EXPECT_EQ(s.t.NumLineasCotizacion, static_cast<int>(c.participaciones.size()));  // the lines are kept
        } else {
            EXPECT_TRUE(s.guion.mensajes.empty());
        }
    }
}

// A line stored at one age, the age typed again before "&Generar": the line is checked at the
// new age as its boxes and "Ca&lcular" would check it (the engine priced a 14-year-old on whole
// life in dollars and dropped a rider past its maximum age without a word).
TEST(ChequeoCotizacion, LasLineasGuardadasValenALaEdadNueva) {
    // The rider age-range texts. 18 to 55 and 15 to 65 are the ranges these cases cross.
    const std::string r18 = "la Edad Minima para contratar este Beneficio es de 18 años y la Máxima es de 55. Cambie la edad o "
                            "quite la línea con \"Cancelar\".";
    const std::string r15 = "la Edad Minima para contratar este Beneficio es de 15 años y la Máxima es de 65. Cambie la edad o "
                            "quite la línea con \"Cancelar\".";
    struct Caso {
        const char* producto;
        // A pointer to the line's rider flag, so each case can set a different flag through the
        // same assignment.
        uint8_t LineaCotizacion::*beneficio;  // nullptr: none
        const char* edad;
        std::string mensaje;  // empty: passes
    };
    // The whole-life products 11 and 12 fail below 15 and pass at 15. BIT passes at 55 and fails
    // at 56. BPAI fails at 17 on product 1, while on product 26 it passes at 10 and still fails at
    // 56. EG fails at 66, MA fails at 14, and TI passes at 65.
    const Caso casos[] = {
        {"12", nullptr, "14", "La línea 1 (Plan): la edad minima es de 15 años"},
        {"11", nullptr, "10", "La línea 1 (Plan): la edad minima es de 15 años"},
        {"12", nullptr, "15", ""},
        {"1", &LineaCotizacion::BIT, "55", ""},
        {"1", &LineaCotizacion::BIT, "56", "La línea 1 (Plan): el beneficio BIT: " + r18},
        {"1", &LineaCotizacion::BPAI, "17", "La línea 1 (Plan): el beneficio BPAI: " + r18},
        {"26", &LineaCotizacion::BPAI, "10", ""},
        {"26", &LineaCotizacion::BPAI, "56", "La línea 1 (Plan): el beneficio BPAI: " + r18},
        {"1", &LineaCotizacion::EG, "66", "La línea 1 (Plan): el beneficio EG: " + r15},
        {"1", &LineaCotizacion::MA, "14", "La línea 1 (Plan): el beneficio MA: " + r15},
        {"1", &LineaCotizacion::TI, "65", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.producto) + " a los " + c.edad);
        // The line is stored while the age is 40 and the age is changed afterwards, so the check
        // must use the current age rather than the one in force when the line was stored.
        Cotizando s("40");
        s.Linea(1, 100);
        LineaCotizacion& l = s.t.LineasCotizacion[1];
        l.Producto = c.producto;
        if (c.beneficio) l.*c.beneficio = 1;
        // This name appears in the messages as "La línea 1 (Plan)".
        s.t.NombresLinea[1] = "Plan";
        s.Edad(c.edad);
        s.guion.mensajes.clear();
        EXPECT_EQ(ChequeoCotizacion(s.w, s.t), c.mensaje.empty());
        EXPECT_EQ(s.guion.mensajes, c.mensaje.empty() ? Mensajes{} : Mensajes{Validacion(c.mensaje)});
    }
}

// Each case breaks one thing on an otherwise valid quote, and only that failure may be reported.
// The first case clears both name and age, yet only the name message appears, which fixes the
// order of the checks. The focus sentinel shows whether a check moves the focus: the name and term
// checks leave it where it was.
TEST(ChequeoCotizacion, ElPrimerFalloEsElQueSeInforma) {
    struct Caso {
        const char* nombre;
        std::function<void(Cotizando&)> preparar;
        Mensaje mensaje;
        std::string foco;
    };
    const Caso casos[] = {
        {"sin nombre", [](Cotizando& s) { s.w.txtNombre.texto.clear(); s.w.txtEdad.texto.clear(); },
         Validacion("Se requiere el nombre del Prospecto"), "sin mover"},
        {"sin edad", [](Cotizando& s) { s.w.txtEdad.texto.clear(); }, Validacion("Se requiere la edad del Prospecto"), "txtEdad"},
        {"extraprima ocupacional", [](Cotizando& s) { s.w.txtExtraprimaOcupacional.texto = "x"; },
         Validacion("La Extraprima Ocupacional requiere valor numérico"), "txtExtraprimaOcupacional"},
        {"extraprima médica", [](Cotizando& s) { s.w.txtExtraPrimaMedica.texto = ""; },
         Validacion("La Extraprima Médica requiere valor numérico"), "txtExtraPrimaMedica"},
        {"forma de pago", [](Cotizando& s) { s.w.comFormaPago.texto.clear(); },
         Validacion("No se ha seleccionado la Forma de Pago"), "comFormaPago"},
        {"interés del fondo", [](Cotizando& s) { s.w.txtTasaInteres.texto = "0"; },
         Validacion("El interés del fondo debe tener valor numérico"), "txtTasaInteres"},
        {"ni suma ni prima", [](Cotizando& s) { s.w.FijarSumaAsegurada(""); },
         Validacion("Se requiere la Suma Asegurada Global o la Prima Global"), "txtSumaAseguradaGlobal"},
        {"edad alcanzada ya pasada", [](Cotizando& s) { s.Linea(1, 100, 30, 1); },
         Validacion("El Plazo de Seguro del plan 1 no puede se menor que la edad del prospecto"), "sin mover"},
        {"sin agente", [](Cotizando& s) { s.w.txtNumAge.texto.clear(); }, Validacion("Falta el Agente"), "txtNumAge"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Cotizando s;
        s.Linea(1, 100);
        c.preparar(s);
        s.guion.mensajes.clear();
        // The sentinel value lets the test see a check that reports without moving the focus.
        s.w.foco = "sin mover";
        EXPECT_FALSE(ChequeoCotizacion(s.w, s.t));
        EXPECT_EQ(s.guion.mensajes, Mensajes{c.mensaje});
        EXPECT_EQ(s.w.foco, c.foco);
    }
}

// Unreadable or negative range ages are replaced by 15 and 70, and the check still passes.
TEST(ChequeoCotizacion, NormalizaEdadesDelRangoYSigue) {
    Cotizando s;
    s.Linea(1, 100);
    s.w.txtEdadInicial.texto = "abc";
    s.w.txtEdadFinal.texto = "-3";
    EXPECT_TRUE(ChequeoCotizacion(s.w, s.t));
    EXPECT_EQ(s.w.txtEdadInicial.texto, "15");
    EXPECT_EQ(s.w.txtEdadFinal.texto, "70");
}

// Attained age 60 allows ages up to 55, and 65 allows ages up to 60. The endowment (product 15) to
// attained age 60 at age 56 fails with the same limit message. A plain 20-year term at 50 passes.
TEST(ChequeoLinea, ReglasDePlazosYEdades) {
    struct Caso {
        const char* edad;
        const char* producto;
        const char* pago;
        bool pasa;
        const char* mensaje;  // "" when it passes
    };
    const Caso casos[] = {
        {"55", "1", "60", true, ""},
        {"56", "1", "60", false, "Para Edad Alcanzada la Edad de la persona debe ser menor o igual a 55"},
        {"60", "1", "65", true, ""},
        {"61", "1", "65", false, "Para Edad Alcanzada la Edad de la persona debe ser menor o igual a 60"},
        // An endowment to attained age 60 at 56 passes the attained-age rule, not the age limit.
        {"56", "15", "60", false, "Para Edad Alcanzada la Edad de la persona debe ser menor o igual a 55"},
        {"50", "1", "20", true, ""},
    };
    for (const auto& c : casos) {
        // A gtest Message is used to build the trace from the mixed text pieces.
        SCOPED_TRACE(::testing::Message() << c.producto << " " << c.pago << " a los " << c.edad);
        Cotizando s(c.edad);
        s.Plan(c.producto, c.pago);
        s.guion.mensajes.clear();
        EXPECT_EQ(ChequeoLinea(s.w), c.pasa);
        if (!c.pasa) {
            EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion(c.mensaje)});
        }
    }
}

// Each block starts a fresh prospect and breaks one rule.
TEST(ChequeoLinea, PlazosInvalidosYNormalizaciones) {
    {
        Cotizando s;
        s.Plan("1", "20");
        // A term of 100 fails with the focus on the term box. The unreadable increase is still
        // reset to "0", so that normalisation runs before the term check.
        s.w.dbcPlazo.texto = "100";
        s.w.comIncremento.texto = "abc";
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion("El Plazo de Seguro no puede se mayor a 99")});
        EXPECT_EQ(s.w.foco, "dbcPlazo");
        EXPECT_EQ(s.w.comIncremento.texto, "0");  // the normalisation stays after the failure
    }
    {
        Cotizando s;
        s.Plan("1", "20");
        s.w.dbcPago.texto = "25";
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion("El Plazo de Pago no puede ser mayor al Plazo de Seguro")});
        EXPECT_EQ(s.w.foco, "dbcPago");
    }
    {
        Cotizando s;
        s.Plan("1", "20");
        // A blank term is reported as an information message titled "Validacion", not as a
        // validation message.
        s.w.dbcPlazo.texto = " ";
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Informacion("El plazo de seguro no puede ser 0", "Validacion")});
    }
    {
        Cotizando s("90");
        // With the product box emptied at age 90, an information message is shown and the focus
        // goes to the name box.
        s.w.txtProducto.texto.clear();
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Informacion("El producto no puede quedar vacio", "Validacion")});
        EXPECT_EQ(s.w.foco, "txtNombre");
    }
    {
        Cotizando s("45");
        s.Plan("1", "20");
        // A zero share gives a plain message, which begins with a space.
        s.w.txtParticipacion.texto = "0";
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Simple(" La participacion debe ser mayor a 0.")});
    }
    {
        // A term in years beyond age 99: the longest term possible is offered.
        Cotizando s("65");
        // The payment of 35 is set while the term is 25, then the term is raised to 40, so the
        // payment stays under the term. At age 65 the term still passes 99, and the check reports
        // the largest term.
        s.Plan("15", "25");
        s.w.dbcPlazo.texto = "25";
        s.w.dbcPago.texto = "35";
        s.w.dbcPlazo.texto = "40";
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoLinea(s.w));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion("El Plazo de Seguro máximo posible es -5")});
    }
}

// With the initial age above the final one, the check fails and focuses the final age. The
// messages are not cleared first, so the last message is read.
TEST(ChequeoEntrada, OrdenDeLasComprobacionesDeCalcular) {
    {
        Cotizando s;
        s.w.txtEdadInicial.texto = "40";
        s.w.txtEdadFinal.texto = "30";
        EXPECT_FALSE(ChequeoEntrada(s.w, s.t));
        EXPECT_EQ(s.guion.mensajes.back(), Validacion("La Edad Final no puede ser menor a la Edad Inicial"));
        EXPECT_EQ(s.w.foco, "txtEdadFinal");
    }
    {
        Cotizando s;
        // An untouched window has no product and fails with the plain product message.
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoEntrada(s.w, s.t));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Simple("Porfavor ingrese un producto")});
    }
    // Both whole-life products, pesos and dollars: below 15 the tables cannot reach 99.
    for (const char* producto : {"11", "12"}) {
        SCOPED_TRACE(producto);
        Cotizando s("14");
        s.Plan(producto, "20");
        s.guion.mensajes.clear();
        EXPECT_FALSE(ChequeoEntrada(s.w, s.t));
        EXPECT_EQ(s.guion.mensajes, Mensajes{Simple("La edad minima es de 15 años")});
    }
    {
        // A valid line with M.A. ticked passes. The check writes the rider's code "3" into slot 2,
        // copies the product name into the line names, and sets the plan type to "Temporal".
        Cotizando s;
        s.Plan("1", "20");
        s.w.chkma.marcada = true;
        s.guion.mensajes.clear();
        EXPECT_TRUE(ChequeoEntrada(s.w, s.t));
        EXPECT_EQ(s.w.txtBeneficio[2].texto, "3");  // the ticked riders fill their slots
        EXPECT_EQ(s.t.NombresLinea[1], s.w.dbcProducto.texto);
        EXPECT_EQ(s.w.comPlan.texto, "Temporal");
    }
}

// Product 15 is stored in slot 1 with the first-line flags. It gets terms of 20 and 20, Dotal 1,
// plan type "Dotal" and the full share. With only Chkcat ticked, only slot 8 holds a code ("9",
// 100 %), yet the rider count is 8, so the count follows the highest slot filled rather than how
// many are ticked.
TEST(TablaLineas, GuardarYLimpiar) {
    Cotizando s;
    s.Plan("15", "20");
    s.w.Chkcat.marcada = true;  // only the last slot
    GuardarLinea(s.w, s.t, 1, JuegoBanderas::PrimeraLinea, true);
    const LineaCotizacion& l = s.t.LineasCotizacion[1];
    EXPECT_EQ(l.Producto, "15");
    EXPECT_EQ(l.PlazoSeguro, 20);
    EXPECT_EQ(l.PlazoPago, 20);
    EXPECT_EQ(l.Dotal, 1);
    EXPECT_EQ(l.TipoPlan, "Dotal");
    EXPECT_FLOAT_EQ(l.Participacion, 100);
    EXPECT_EQ(l.CantidadBeneficios, 8);
    EXPECT_EQ(l.Beneficio[8], "9");
    EXPECT_FLOAT_EQ(l.ParticipacionBeneficio[8], 100);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(l.Beneficio[static_cast<size_t>(k)], "");

    // Stored with the following-lines flags, slot 6 holds "7" and Dotal2 is set, while the
    // first-line Dotal stays 0.
    s.w.chkenfgr.marcada = true;
    GuardarLinea(s.w, s.t, 2, JuegoBanderas::LineasSiguientes, false);
    EXPECT_EQ(s.t.LineasCotizacion[2].Beneficio[6], "7");
    EXPECT_EQ(s.t.LineasCotizacion[2].Dotal2, 1);
    EXPECT_EQ(s.t.LineasCotizacion[2].Dotal, 0);  // the first-line set is left alone

    // Clearing zeroes the count and resets the plan type of all ten slots to "0". The second flag
    // set is kept.
    s.t.Limpiar();
    EXPECT_EQ(s.t.NumLineasCotizacion, 0);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.t.LineasCotizacion[static_cast<size_t>(k)].TipoPlan, "0");
    EXPECT_EQ(s.t.LineasCotizacion[2].Dotal2, 1);  // the second set survives a clearing
}

}  // namespace
}  // namespace prueba_app
