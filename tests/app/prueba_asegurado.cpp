// The prospect's data: capitals, the agent, the age typed or from a birth date, what an age
// change does to the rest of the window, and the sum assured against the global premium.
#include "apoyo.h"

namespace prueba_app {
namespace {

// Both texts must match the window's messages character for character, double space included.
const std::string kMaximaAceptacion = "La Edad Máxima de aceptación  es de 70 de años.";
const std::string kMaximaServicios = "La Edad Máxima para contratar estos Servicios es de 70";

// Leaving either field uppercases it, accented letters and ñ included. Digits stay as they are,
// and an empty text stays empty.
TEST(Asegurado, NombreYAgenteEnMayusculas) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"juan pérez", "JUAN PÉREZ"}, {"ñoño núñez", "ÑOÑO NÚÑEZ"}, {"Ana María", "ANA MARÍA"},
        {"ya EN mayúsculas 123", "YA EN MAYÚSCULAS 123"}, {"", ""},
    };
    for (const auto& [escrito, visto] : casos) {
        SCOPED_TRACE(escrito);
        Sesion s;
        s.w.txtNombre.texto = escrito;
        s.w.txtNombre_LostFocus();
        EXPECT_EQ(s.w.txtNombre.texto, visto);
        s.w.txtAgente.texto = escrito;
        s.w.txtAgente_LostFocus();
        EXPECT_EQ(s.w.txtAgente.texto, visto);
    }
}

// Leaving the agent number overwrites any agent text, empty or typed, with one fixed name, and
// keeps the number as typed.
TEST(Asegurado, NumeroDeAgenteFijaElAgente) {
    for (const std::string agente : {"", "PEDRO LÓPEZ", "otro"}) {
        SCOPED_TRACE(agente);
        Sesion s;
        s.w.txtAgente.texto = agente;
        s.w.txtNumAge.texto = "12345";
        s.w.txtNumAge_LostFocus();
        EXPECT_EQ(s.w.txtAgente.texto, "Veralta,S.A.B.");
        EXPECT_EQ(s.w.txtNumAge.texto, "12345");
    }
}

// One typed age: the field texts after each key, and the age and messages expected. It also holds
// the child age, smoker answer and child-age enabling while still typing, and the child age once
// the field is left.
struct EdadTecleada {
    std::vector<std::string> teclas;
    std::string edad;
    Mensajes mensajes;
    std::string menor, fuma;  // child age and smoker while typing
    bool menorHabilitado;
    std::string menorAlSalir;
};

// The cases cross the limits. Ages of 17 and below copy the age into the disabled child-age field
// and force smoker "No", while 19 and above blank it to " ", enable it and keep "Si". 18 looks
// like a minor while typing but blanks the child age on leaving. The over-70 cases, such as "701"
// reached from "70", empty the age and child age with one refusal.
TEST(Asegurado, EdadTecleada) {
    const Mensajes rechazo = {Validacion(kMaximaAceptacion)};
    const std::vector<EdadTecleada> casos = {
        {{"7"}, "7", {}, "7", "No", false, "7"},
        // An age typed key by key passes through a minor's prefix: the adult it ends as keeps
        // the answer the person gave.
        {{"7", "70"}, "70", {}, " ", "Si", true, " "},
        {{"4", "45"}, "45", {}, " ", "Si", true, " "},
        {{"70"}, "70", {}, " ", "Si", true, " "},
        {{"7", "70", "701"}, "", rechazo, "", "No", false, ""},
        {{"71"}, "", rechazo, "", "No", false, ""},
        {{"150"}, "", rechazo, "", "No", false, ""},
        {{"0"}, "0", {}, "0", "No", false, "0"},
        {{"17"}, "17", {}, "17", "No", false, "17"},
        {{"18"}, "18", {}, "18", "No", false, " "},
        {{"19"}, "19", {}, " ", "Si", true, " "},
        {{"1", "18"}, "18", {}, "18", "No", false, " "},
    };
    for (const auto& c : casos) {
        std::string nombre;
        for (const auto& t : c.teclas) nombre += "'" + t + "' ";
        SCOPED_TRACE(nombre);
        Sesion s;
        // Name, birth date and a "Si" smoker are set first, so the age's effect on each can be
        // checked.
        s.Nombre("Ana");
        s.FechaNacimiento("15/06/1990");
        s.w.comFuma.MostrarTexto("Si");
        s.w.comFuma_Click();
        // Drops the set-up's messages so only those raised by the age are compared.
        s.guion.mensajes.clear();

        s.Edad(c.teclas, false);
        EXPECT_EQ(s.w.txtEdad.texto, c.edad);
        EXPECT_EQ(s.guion.mensajes, c.mensajes);
        EXPECT_EQ(s.w.txtFechaNacimiento.texto, "");  // typing the age drops the date
        EXPECT_EQ(s.w.txtNombre.texto, "ANA");       // a refused age keeps the name
        EXPECT_EQ(s.w.txtedad_menor.texto, c.menor);
        EXPECT_EQ(s.w.txtedad_menor.habilitado, c.menorHabilitado);
        EXPECT_EQ(s.w.comFuma.texto, c.fuma);

        // Leaving the field repeats no refusal: the messages stay those raised while typing.
        s.w.txtEdad_LostFocus();
        EXPECT_EQ(s.w.txtedad_menor.texto, c.menorAlSalir);
        EXPECT_EQ(s.guion.mensajes, c.mensajes);
    }
}

// EdadContratante starts at 44. Ages of 17.5 and of 18 and up are copied while typing, while whole
// ages under 18, such as 17 or 5, leave 44 until the field is left.
TEST(Asegurado, EdadContratante) {
    struct Caso {
        std::string edad;
        double alTeclear, alSalir;
    };
    const std::vector<Caso> casos = {
        {"30", 30, 30}, {"18", 18, 18}, {"17.5", 17.5, 17.5}, {"17", 44, 17}, {"5", 44, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edad);
        Sesion s;
        s.proceso.EdadContratante = cv::Currency::DesdeEntero(44);
        s.Edad({c.edad}, false);
        EXPECT_DOUBLE_EQ(s.proceso.EdadContratante.ComoDouble(), c.alTeclear);
        s.w.txtEdad_LostFocus();
        EXPECT_DOUBLE_EQ(s.proceso.EdadContratante.ComoDouble(), c.alSalir);
    }
}

// The answer survives in whatever order the fields are filled: chosen before the age, after it,
// or changed between two ages; a minor is a non-smoker, and nothing chosen stays "No".
TEST(Asegurado, FumadorEnCualquierOrden) {
    struct Caso {
        std::vector<std::string> pasos;  // "fuma:Si" chooses the answer, anything else is an age typed
        std::string fuma;
    };
    // A minor at the end forces "No", yet an adult typed after a minor gets "Si" back, and a later
    // "No" holds.
    const std::vector<Caso> casos = {
        {{"fuma:Si", "45"}, "Si"},
        {{"45", "fuma:Si"}, "Si"},
        {{"fuma:Si", "45", "15"}, "No"},
        {{"fuma:Si", "15", "45"}, "Si"},
        {{"fuma:Si", "45", "fuma:No", "35"}, "No"},
        {{"45"}, "No"},
        {{"fuma:Si", "19"}, "Si"},
    };
    for (const auto& c : casos) {
        std::string nombre;
        for (const auto& t : c.pasos) nombre += t + " ";
        SCOPED_TRACE(nombre);
        Sesion s;
        for (const auto& paso : c.pasos) {
            // A starts-with test: rfind from position 0 only matches at the start.
            if (paso.rfind("fuma:", 0) == 0) {
                s.w.comFuma.MostrarTexto(paso.substr(5));
                s.w.comFuma_Click();
                continue;
            }
            std::vector<std::string> teclas;
            // Types the age key by key, so "45" becomes {"4", "45"} and passes through the minor's
            // age 4.
            for (size_t n = 1; n <= paso.size(); ++n) teclas.push_back(paso.substr(0, n));
            s.Edad(teclas);
        }
        EXPECT_EQ(s.w.comFuma.texto, c.fuma);
    }
}

// With no product chosen, leaving the age moves the focus to the smoker combo.
TEST(Asegurado, SalirDeLaEdadSinProductoVaAFuma) {
    Sesion s;
    s.Edad({"30"}, false);
    s.w.txtEdad_LostFocus();
    EXPECT_EQ(s.w.foco, "comFuma");
}

// The same reset follows a valid age, a refused one and an empty field; only 71 adds a message.
TEST(Asegurado, CambioDeEdadLimpiaBeneficiosYResultados) {
    for (const std::string edad : {"40", "71", ""}) {
        SCOPED_TRACE("'" + edad + "'");
        Sesion s;
        s.Nombre("ana");
        s.Edad("30");
        s.Producto("1");
        // Ticking BPAI goes through its click rule, so the tick is one the window accepted.
        s.w.chkbpai.marcada = true;
        s.w.chkbpai_Click();
        ASSERT_TRUE(s.w.chkbpai.marcada);
        // MA ticked, DI and TI held off by it.
        s.w.chkma.marcada = s.w.Chkcat.marcada = true;
        s.w.chkdi.habilitado = s.w.chkti.habilitado = false;
        for (auto* t : {&s.w.txtBeneficio, &s.w.txtBeneficioParticipacion})
            for (auto& c : *t) {
                c.texto = "3";
                c.habilitado = true;
            }
        for (CuadroTexto* t : {&s.w.txtprimaneta, &s.w.txtPagoFraccionado, &s.w.txtderechopoliza, &s.w.txtTotal,
                               &s.w.txt1erRecibo, &s.w.txtSubsecuentes})
            t->texto = "1,234.00";
        // A filled results grid, three by four, must be emptied to zero rows.
        s.w.dbgProductosCotizacion.Dimensionar(3, 4);
        s.guion.mensajes.clear();

        s.Edad(edad);
        for (const Casilla* c : {&s.w.chkbit, &s.w.chkbpai, &s.w.chkma, &s.w.chkdi, &s.w.chkti, &s.w.chkenfgr,
                                 &s.w.Chkbitf, &s.w.Chkcat})
            EXPECT_FALSE(c->marcada) << c->titulo;
        for (const auto* t : {&s.w.txtBeneficio, &s.w.txtBeneficioParticipacion})
            for (const auto& c : *t) {
                EXPECT_EQ(c.texto, "");
                EXPECT_FALSE(c.habilitado);
            }
        for (const CuadroTexto* t : {&s.w.txtprimaneta, &s.w.txtPagoFraccionado, &s.w.txtderechopoliza, &s.w.txtTotal,
                                     &s.w.txt1erRecibo, &s.w.txtSubsecuentes})
            EXPECT_EQ(t->texto, "");
        EXPECT_EQ(s.w.dbgProductosCotizacion.filas, 0);
        EXPECT_EQ(s.guion.mensajes, edad == "71" ? Mensajes{Validacion(kMaximaAceptacion)} : Mensajes{});
        // DI and TI, disabled while MA was ticked, come back enabled once the ticks are cleared.
        EXPECT_TRUE(s.w.chkdi.habilitado && s.w.chkti.habilitado);
    }
}

// The currency combo opens only with a name and an accepted age. An empty name, an empty age or a
// refused 71 leave it disabled.
TEST(Asegurado, EdadYNombreHabilitanLaMoneda) {
    struct Caso {
        std::string nombre, edad;
        bool moneda;
    };
    const std::vector<Caso> casos = {{"ana", "30", true}, {"", "30", false}, {"ana", "", false}, {"ana", "71", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.nombre + "' '" + c.edad + "'");
        Sesion s;
        s.w.comMoneda.habilitado = false;
        s.w.txtNombre.texto = c.nombre;
        s.Edad(c.edad);
        EXPECT_EQ(s.w.comMoneda.habilitado, c.moneda);
    }
}

struct Disponibles {
    std::string producto, edad;
    bool cinco, eg, bitfCaf;  // BIT, BPAI, MA, DI and TI; critical illness; the parent's riders
};

// The riders offered once the age is typed, after the product was chosen: only those the
// product has rates for (the educational product has none for critical illness, and only it
// has them for the parent's riders).
TEST(Asegurado, BeneficiosDisponiblesPorEdad) {
    // Product 6 offers only the parent's riders at 10 and 17, and only the five at 30. Products 1,
    // 3 and 16 offer the five and critical illness at every age shown.
    const std::vector<Disponibles> casos = {
        {"6", "10", false, false, true}, {"6", "17", false, false, true}, {"6", "30", true, false, false},
        {"1", "10", true, true, false},  {"1", "30", true, true, false},  {"3", "17", true, true, false},
        {"3", "18", true, true, false},  {"16", "30", true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("producto " + c.producto + " edad " + c.edad);
        Sesion s;
        s.Nombre("ana");
        s.Producto(c.producto);
        s.Edad(c.edad);
        const FrmCotizador& w = s.w;
        for (const Control* b : std::initializer_list<const Control*>{&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti,
                                                                      &w.lblbit, &w.lblbpai, &w.lblma, &w.lbldi, &w.lblti})
            EXPECT_EQ(b->habilitado, c.cinco);
        EXPECT_EQ(w.chkenfgr.habilitado, c.eg);
        EXPECT_EQ(w.lblenfgr.habilitado, c.eg);
        for (const Control* b : std::initializer_list<const Control*>{&w.Chkbitf, &w.Chkcat, &w.lblbitf, &w.lblcaf})
            EXPECT_EQ(b->habilitado, c.bitfCaf);
    }
}

// For products 7 to 10 an age leaves all six riders, critical illness included, disabled.
TEST(Asegurado, SalirDeLaEdadConTemporalAnualCierraLosSeis) {
    for (const std::string codigo : {"7", "8", "9", "10"}) {
        SCOPED_TRACE("producto " + codigo);
        Sesion s;
        s.Nombre("ana");
        s.Producto(codigo);
        s.Edad("40");
        for (const Casilla* c : {&s.w.chkbit, &s.w.chkbpai, &s.w.chkma, &s.w.chkdi, &s.w.chkti, &s.w.chkenfgr})
            EXPECT_FALSE(c->habilitado) << c->titulo;
    }
}

// One birth date: the text typed and any age typed before it, then the age and date left, the
// messages, the child age and its enabling, and where the focus ends.
struct Nacimiento {
    std::string fecha, edadPrevia;
    std::string edad, fechaQueda;
    Mensajes mensajes;
    std::string menor;
    bool menorHabilitado;
    std::string foco;
};

// Ages count against the fixed today. A birth date one day later gives a year less (18 to 17), and
// the day after today is refused as a future date. Over 70, both age messages appear and age and
// date are emptied.
TEST(Asegurado, FechaDeNacimiento) {
    const Mensajes invalida = {Simple("Introduzca una fecha valida o Edad")};
    // Without an age, a text that is no date gets the generic message and the focus still moves
    // on. With an age already typed, a future or invalid date gets the other message, keeps the
    // age, empties the date and holds the focus. An empty date beside an age passes silently.
    const std::vector<Nacimiento> casos = {
        {"15/06/1990", "", "35", "15/06/1990", {}, "", true, "comSexo"},
        {"20/06/1990", "", "34", "20/06/1990", {}, "", true, "comSexo"},
        {"15/06/1990", "50", "35", "15/06/1990", {}, "", true, "comSexo"},
        {"15/06/1955", "", "70", "15/06/1955", {}, "", true, "comSexo"},
        {"16/06/1954", "", "70", "16/06/1954", {}, "", true, "comSexo"},
        {"15/06/1954", "", "", "", {Validacion(kMaximaAceptacion), Validacion(kMaximaServicios)}, "", false, "comSexo"},
        {"01/01/1930", "40", "", "", {Validacion(kMaximaAceptacion), Validacion(kMaximaServicios)}, "", false, "comSexo"},
        {"15/06/2007", "", "18", "15/06/2007", {}, "", true, "comSexo"},
        {"16/06/2007", "", "17", "16/06/2007", {}, "17", false, "comSexo"},
        {"15/06/2015", "", "10", "15/06/2015", {}, "10", false, "comSexo"},
        {"15/06/2025", "", "0", "15/06/2025", {}, "0", false, "comSexo"},
        {"16/06/2025", "", "", "", {Simple("fecha invalida verifique")}, "", false, "txtFechaNacimiento"},
        {"16/06/2025", "30", "30", "", {Simple("fecha invalida verifique")}, " ", true, "txtFechaNacimiento"},
        {"31/02/2000", "", "", "", invalida, "", false, "comSexo"},
        {"abc", "", "", "", invalida, "", false, "comSexo"},
        {"", "", "", "", invalida, "", false, "comSexo"},
        // Beside an age a text that is no date is refused too: kept, it went into quote files
        // that could not be opened again.
        {"31/02/2000", "30", "30", "", {Simple("fecha invalida verifique")}, " ", true, "txtFechaNacimiento"},
        {"abc", "30", "30", "", {Simple("fecha invalida verifique")}, " ", true, "txtFechaNacimiento"},
        {"", "30", "30", "", {}, " ", true, "comSexo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.fecha + "' con edad '" + c.edadPrevia + "'");
        Sesion s;
        s.Nombre("ana");
        // The optional earlier age is typed and left before the date, and its messages are then
        // cleared.
        if (!c.edadPrevia.empty()) s.Edad(c.edadPrevia);
        s.guion.mensajes.clear();

        s.FechaNacimiento(c.fecha);
        EXPECT_EQ(s.guion.mensajes, c.mensajes);
        EXPECT_EQ(s.w.txtEdad.texto, c.edad);
        EXPECT_EQ(s.w.txtFechaNacimiento.texto, c.fechaQueda);
        EXPECT_EQ(s.w.txtNombre.texto, "ANA");
        EXPECT_EQ(s.w.txtedad_menor.texto, c.menor);
        EXPECT_EQ(s.w.txtedad_menor.habilitado, c.menorHabilitado);
        EXPECT_EQ(s.w.foco, c.foco);
    }
}

// An age derived from a date is replaced by typing, and the date it came from is emptied so it no
// longer contradicts the age.
TEST(Asegurado, EdadTecleadaTrasLaFechaVaciaLaFecha) {
    Sesion s;
    s.FechaNacimiento("15/06/1990");
    ASSERT_EQ(s.w.txtEdad.texto, "35");
    ASSERT_EQ(s.w.txtFechaNacimiento.texto, "15/06/1990");
    s.Edad("36");
    EXPECT_EQ(s.w.txtFechaNacimiento.texto, "");
    EXPECT_EQ(s.w.txtEdad.texto, "36");
}

// ---------------------------------------------------------------- sum assured and premium

struct Suma {
    // One sum: the text typed, the messages raised at once, the text right after typing, whether
    // the premium field stays open, and the text after leaving.
    std::string texto;
    Mensajes mensajes;
    std::string queda;
    bool prima;  // global premium open
    std::string alSalir;
};

TEST(Asegurado, SumaAsegurada) {
    const Mensajes noNumero = {Simple("Ingresa un Numero")};
    const std::vector<Suma> casos = {
        {"1500000", {}, "1500000", false, "1,500,000.00"},
        {"1,500,000", {}, "1,500,000", false, "1,500,000.00"},
        {"1500000.5", {}, "1500000.5", false, "1,500,000.50"},
        {" 250000 ", {}, " 250000 ", false, "250,000.00"},
        {"999.999", {}, "999.999", false, "1,000.00"},
        {"0", {}, "0", true, "0.00"},
        {"0.00", {}, "0.00", true, "0.00"},
        {"", {}, "", true, ""},
        {"abc", noNumero, "", true, ""},
        {"15abc", noNumero, "", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.texto + "'");
        Sesion s;
        s.Edad("30");
        s.w.FijarSumaAsegurada(c.texto);
        EXPECT_EQ(s.guion.mensajes, c.mensajes);
        EXPECT_EQ(s.w.txtSumaAseguradaGlobal.texto, c.queda);
        EXPECT_EQ(s.w.txtPrimaTotal.habilitado, c.prima);
        EXPECT_EQ(s.w.lblPrimaGlobal.habilitado, c.prima);
        // The sum leaves the age as typed.
        EXPECT_EQ(s.w.txtEdad.texto, "30");
        s.w.txtSumaAseguradaGlobal_LostFocus();
        EXPECT_EQ(s.w.txtSumaAseguradaGlobal.texto, c.alSalir);
    }
}

// The change rule takes "1E6" for a number; leaving the field formats it as one.
TEST(Asegurado, SumaConExponenteSeFormatea) {
    Sesion s;
    // 1E6 raises no message and closes the premium field, so the change rule read it as a nonzero
    // number.
    s.w.FijarSumaAsegurada("1E6");
    ASSERT_TRUE(s.guion.mensajes.empty());
    ASSERT_FALSE(s.w.txtPrimaTotal.habilitado);
    s.w.txtSumaAseguradaGlobal_LostFocus();
    EXPECT_EQ(s.w.txtSumaAseguradaGlobal.texto, "1,000,000.00");
}

// A sum typed key by key passes through "1," and "1,00": nothing is refused until the
// finished text is checked, when the field is left.
TEST(Asegurado, SumaTecleadaConSeparadores) {
    // Sum and premium share the rule, but the formatted premium ends in a space.
    for (const std::string campo : {"txtSumaAseguradaGlobal", "txtPrimaTotal"}) {
        SCOPED_TRACE(campo);
        const bool suma = campo == "txtSumaAseguradaGlobal";
        Sesion s;
        s.Edad("30");
        const std::string texto = "1,000,000.5";
        for (size_t n = 1; n <= texto.size(); ++n)
            suma ? s.w.FijarSumaAsegurada(texto.substr(0, n)) : s.w.FijarPrimaTotal(texto.substr(0, n));
        EXPECT_TRUE(s.guion.mensajes.empty());
        suma ? s.w.txtSumaAseguradaGlobal_LostFocus() : s.w.txtPrimaTotal_LostFocus();
        EXPECT_TRUE(s.guion.mensajes.empty());
        EXPECT_EQ(suma ? s.w.txtSumaAseguradaGlobal.texto : s.w.txtPrimaTotal.texto,
                  suma ? "1,000,000.50" : "1,000,000.50 ");
        // Left unfinished: refused then, and the field is emptied and keeps the focus.
        for (const std::string t : {"1,00", "1,", "12,5"}) {
            s.guion.mensajes.clear();
            suma ? s.w.FijarSumaAsegurada(t) : s.w.FijarPrimaTotal(t);
            EXPECT_TRUE(s.guion.mensajes.empty()) << t;
            suma ? s.w.txtSumaAseguradaGlobal_LostFocus() : s.w.txtPrimaTotal_LostFocus();
            EXPECT_EQ(s.guion.mensajes, Mensajes{Simple("Ingresa un Numero")}) << t;
            EXPECT_EQ(suma ? s.w.txtSumaAseguradaGlobal.texto : s.w.txtPrimaTotal.texto, "") << t;
            EXPECT_EQ(s.w.foco, campo);
        }
    }
}

// Keys typed and then deleted back to empty raise nothing and reopen the premium field.
TEST(Asegurado, BorrarLaSumaNoAvisa) {
    Sesion s;
    s.Edad("30");
    for (const std::string t : {"1", "15", "150", "15", "1", ""}) s.w.FijarSumaAsegurada(t);
    EXPECT_TRUE(s.guion.mensajes.empty());
    EXPECT_TRUE(s.w.txtPrimaTotal.habilitado);
    EXPECT_EQ(s.w.txtEdad.texto, "30");
}

// SuprimirAvisoSuma silences the message, but the text is still refused and emptied.
TEST(Asegurado, SumaSinAvisoCuandoSeSuprime) {
    Sesion s;
    s.w.SuprimirAvisoSuma = true;
    s.w.FijarSumaAsegurada("abc");
    EXPECT_TRUE(s.guion.mensajes.empty());
    EXPECT_EQ(s.w.txtSumaAseguradaGlobal.texto, "");
}

// Any premium closes the sum field, and only an empty one keeps it open. Leaving formats as the
// sum does, with 1234567.891 rounding down to 1,234,567.89, plus a trailing space.
TEST(Asegurado, PrimaGlobal) {
    struct Caso {
        std::string texto;
        bool suma;  // sum assured open
        std::string alSalir;
        Mensajes mensajes;
    };
    // A premium that is no number is refused when the field is left, as the sum is: the quote
    // would otherwise be stated by the number at its start.
    const std::vector<Caso> casos = {
        {"2500", false, "2,500.00 ", {}},
        {"1234567.891", false, "1,234,567.89 ", {}},
        {"12,000", false, "12,000.00 ", {}},
        {"0", false, "0.00 ", {}},
        {"abc", false, "", {Simple("Ingresa un Numero")}},
        {"", true, "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("'" + c.texto + "'");
        Sesion s;
        s.w.FijarPrimaTotal(c.texto);
        EXPECT_EQ(s.w.txtSumaAseguradaGlobal.habilitado, c.suma);
        EXPECT_EQ(s.w.lblSumaAsegurada.habilitado, c.suma);
        s.w.txtPrimaTotal_LostFocus();
        EXPECT_EQ(s.w.txtPrimaTotal.texto, c.alSalir);
        EXPECT_EQ(s.guion.mensajes, c.mensajes);
    }
}

// A 401-digit amount is beyond the range of a double. It must still close the premium field, and
// leaving the sum, the premium and the age must raise no exception.
TEST(Asegurado, ImporteDesbordadoNoEscapa) {
    const std::string enorme = "1" + std::string(400, '0');
    Sesion s;
    s.w.FijarSumaAsegurada(enorme);
    EXPECT_FALSE(s.w.txtPrimaTotal.habilitado);
    EXPECT_NO_THROW(s.w.txtSumaAseguradaGlobal_LostFocus());
    s.w.FijarSumaAsegurada("");
    s.w.FijarPrimaTotal(enorme);
    EXPECT_NO_THROW(s.w.txtPrimaTotal_LostFocus());
    EXPECT_NO_THROW(s.Edad(enorme));
}

// Whichever of sum and premium holds text disables the other, and clearing it enables the other
// again.
TEST(Asegurado, SumaYPrimaSeExcluyen) {
    Sesion s;
    s.w.FijarPrimaTotal("2500");
    ASSERT_FALSE(s.w.txtSumaAseguradaGlobal.habilitado);
    s.w.FijarPrimaTotal("");
    ASSERT_TRUE(s.w.txtSumaAseguradaGlobal.habilitado);
    s.w.FijarSumaAsegurada("100000");
    EXPECT_FALSE(s.w.txtPrimaTotal.habilitado);
    s.w.FijarSumaAsegurada("");
    EXPECT_TRUE(s.w.txtPrimaTotal.habilitado);
}

}  // namespace
}  // namespace prueba_app
