// The print commands in their order, over a device that records what it receives: the dialog,
// the proposal's documents, the end of the job, the usage record; cancelling, a device that
// fails and a usage log that cannot be written.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "apoyo_documentos.h"
#include "output/impresion.h"

namespace prueba_documentos {
namespace {

// What the device and the agent system were asked, in order.
using Bitacora = std::vector<std::string>;

// Logs each document as "documento <pages>" followed by the name of each page's first image, and
// each job end as "terminar". It can throw on the n-th document or at the end of the job.
class DestinoFalso : public DestinoImpresion {
public:
    DestinoFalso(Bitacora& b, int fallaEnDocumento, bool fallaAlTerminar, bool archivo)
        : b_(b), falla_(fallaEnDocumento), fallaAlTerminar_(fallaAlTerminar), archivo_(archivo) {}
    MedidorTexto& Medidor() override { return medidor_; }
    void Imprimir(const Documento& d) override {
        // The counter starts at 0 and is incremented before the comparison, so with `falla_` 0 no
        // document throws. With `falla_` 2, the first document is logged and the second one
        // throws.
        if (++documentos_ == falla_) throw ErrorImpresion("sin papel");
        std::string t = "documento " + std::to_string(d.Paginas());
        // `at(0)` requires every page to carry at least one image, and it throws std::out_of_range
        // otherwise.
        for (int p = 1; p <= d.Paginas(); ++p) t += " " + d.Imagenes(p).at(0).nombre;
        b_.push_back(t);
    }
    void Terminar() override {
        if (fallaAlTerminar_) throw ErrorImpresion("disco lleno");
        b_.push_back("terminar");
    }
    // The messages expected in the failure tests say "guardar" when this is true and "imprimir"
    // when it is false.
    bool EsArchivo() const override { return archivo_; }

private:
    Bitacora& b_;
    MedidorFalso medidor_;
    int falla_, documentos_ = 0;
    bool fallaAlTerminar_, archivo_;
};

// Logs "registro" before delegating, so the shared log shows where the usage record falls relative
// to "terminar".
class AgentesAnotados : public prueba_app::AgentesFalsos {
public:
    explicit AgentesAnotados(Bitacora& b) : b_(b) {}
    void RegistrarUso(const app::RegistroUso& r) override {
        b_.push_back("registro");
        AgentesFalsos::RegistrarUso(r);
    }

private:
    Bitacora& b_;
};

class Impresion : public testing::Test {
protected:
    Cotizacion c;
    Bitacora bitacora;
    AgentesAnotados agentes{bitacora};
    bool cancelar = false, archivo = false, fallaAlTerminar = false;
    int fallaEnDocumento = 0;
    std::string titulo = "(sin abrir)";

    // Each dialog call records the title and logs "dialogo"; returning null stands for cancelling.
    ElegirDestino Elegir() {
        return [this](const std::string& t) -> std::unique_ptr<DestinoImpresion> {
            titulo = t;
            bitacora.push_back("dialogo");
            if (cancelar) return nullptr;
            // The destination takes the switches as they stand when the dialog opens, so a test
            // sets them before calling Imprimir.
            return std::make_unique<DestinoFalso>(bitacora, fallaEnDocumento, fallaAlTerminar, archivo);
        };
    }
    ResultadoImpresion Imprimir(bool conAgentes = true) {
        c.proceso.UsuarioSistema = "cperez";
        // Passing null for the agents means no usage record is written; the date shows up in the
        // record as "15/06/2025".
        return ImprimirPropuesta(c.ui, Elegir(), c.estudio, c.w, c.e, c.montos, Fecha{2025, 6, 15}, conAgentes ? &agentes : nullptr);
    }
    // Product 26 together with a described rider yields two documents: the two-page proposal and
    // the one-page retirement page.
    void ConTresPaginas() {
        c.w.txtProducto.texto = "26";
        c.e.PrimaBeneficioMostrada[3][1] = 100;  // accidental death on line 1: a rider to describe
        c.estudio.chkImpresionDescripcion.marcada = true;
    }
};

TEST_F(Impresion, CancelarNoImprimeNiAnotaNada) {
    cancelar = true;
    c.w.txtProducto.texto = "16";
    EXPECT_EQ(Imprimir(), ResultadoImpresion::Cancelada);
    EXPECT_EQ(bitacora, Bitacora{"dialogo"});
    EXPECT_TRUE(agentes.registros.empty());
    EXPECT_TRUE(c.ui.mensajes.empty());
    // Product 16 ticks this box on a completed print, but a cancelled one leaves it unticked.
    EXPECT_FALSE(c.estudio.ChckImprimeProrrogado.marcada);
}

TEST_F(Impresion, PaginasEnOrdenYLuegoElRegistroDeUso) {
    ConTresPaginas();
    EXPECT_EQ(Imprimir(), ResultadoImpresion::Completa);
    // The dialog comes first, then both documents, then the end of the job, and the usage record
    // only after all of these.
    EXPECT_EQ(bitacora, (Bitacora{"dialogo", "documento 2 piccaratula2 picBlanco", "documento 1 RETIRO_02", "terminar", "registro"}));
    ASSERT_EQ(agentes.registros.size(), 1u);
    EXPECT_EQ(agentes.registros[0], (app::RegistroUso{"cperez", "15/06/2025", "1207", "Dotal Veralta"}));
    EXPECT_TRUE(c.ui.mensajes.empty());
}

TEST_F(Impresion, DevolucionDePrimasMarcaLosValoresGarantizados) {
    c.w.txtProducto.texto = "16";
    EXPECT_EQ(Imprimir(), ResultadoImpresion::Completa);
    EXPECT_TRUE(c.estudio.ChckImprimeProrrogado.marcada);
    EXPECT_EQ(bitacora[1], "documento 1 picamplio2");
}

TEST_F(Impresion, SinSistemaDeAgentesNoSeAnota) {
    EXPECT_EQ(Imprimir(false), ResultadoImpresion::Completa);
    EXPECT_EQ(bitacora, (Bitacora{"dialogo", "documento 1 piccaratula2", "terminar"}));
}

TEST_F(Impresion, UnaFallaDeImpresionSeDiceYNoSeAnota) {
    struct Caso {
        int documento;
        bool archivo, alTerminar;
        std::string mensaje;
    };
    const std::string noAnotada = " La cotización no se anotó en el sistema de agentes.";
    // The four cases are: a failure on the first document; a failure on the second document after
    // pages 1 and 2 are out; the same failure while saving to a file; and a failure at the end of
    // a saved job.
    for (const Caso& caso : {
             Caso{1, false, false, "No se pudo imprimir la propuesta: sin papel. No se imprimió ninguna página." + noAnotada},
             Caso{2, false, false,
                  "La propuesta se imprimió (páginas 1 y 2), pero no la página 3 del plan de retiro: sin papel." + noAnotada},
             Caso{2, true, false, "No se pudo guardar la propuesta: sin papel. No se guardó ninguna página." + noAnotada},
             Caso{0, true, true, "No se pudo guardar la propuesta: disco lleno. No se guardó ninguna página." + noAnotada},
         }) {
        // The quote is not rebuilt between cases, so the log, the records and the messages are
        // cleared by hand, and ConTresPaginas is simply set again.
        Impresion::SetUp();
        bitacora.clear();
        agentes.registros.clear();
        c.ui.mensajes.clear();
        ConTresPaginas();
        fallaEnDocumento = caso.documento;
        archivo = caso.archivo;
        fallaAlTerminar = caso.alTerminar;
        EXPECT_EQ(Imprimir(), ResultadoImpresion::Fallida);
        EXPECT_EQ(c.ui.mensajes, std::vector<app::Mensaje>{app::Simple(caso.mensaje)});
        EXPECT_TRUE(agentes.registros.empty());
    }
}

TEST_F(Impresion, UnRegistroQueNoSeEscribeSeDiceConLoImpreso) {
    // With the agent system offline the print still completes, the result is SinRegistro, and the
    // single message names the pages printed.
    agentes.sinConexion = true;
    c.e.PrimaBeneficioMostrada[3][1] = 100;
    c.estudio.chkImpresionDescripcion.marcada = true;
    EXPECT_EQ(Imprimir(), ResultadoImpresion::SinRegistro);
    ASSERT_EQ(c.ui.mensajes.size(), 1u);
    EXPECT_EQ(c.ui.mensajes[0].texto,
              "La propuesta se imprimió (páginas 1 y 2). No se pudo anotar la cotización en el sistema de agentes: el registro "
              "de uso quedó pendiente: sin conexión");
}

TEST_F(Impresion, HojaDeTarifasConSuDialogo) {
    FrmTarifa hoja;
    // With a 57 × 9 grid the tariff sheet takes three pages, each of which carries the logo as its
    // first image.
    hoja.dbgPlan.Dimensionar(57, 9);
    EXPECT_EQ(ImprimirTarifas(c.ui, Elegir(), hoja, c.w, c.e, Fecha{2025, 6, 15}), ResultadoImpresion::Completa);
    EXPECT_EQ(titulo, "Impresión de las tarifas");
    EXPECT_EQ(bitacora, (Bitacora{"dialogo", "documento 3 picLogo picLogo picLogo", "terminar"}));

    bitacora.clear();
    cancelar = true;
    EXPECT_EQ(ImprimirTarifas(c.ui, Elegir(), hoja, c.w, c.e, Fecha{2025, 6, 15}), ResultadoImpresion::Cancelada);
    EXPECT_EQ(bitacora, Bitacora{"dialogo"});

    cancelar = false;
    // A failure on the first tariff document is reported as no page printed.
    fallaEnDocumento = 1;
    EXPECT_EQ(ImprimirTarifas(c.ui, Elegir(), hoja, c.w, c.e, Fecha{2025, 6, 15}), ResultadoImpresion::Fallida);
    EXPECT_EQ(c.ui.mensajes,
              std::vector<app::Mensaje>{app::Simple("No se pudo imprimir la hoja de tarifas: sin papel. No se imprimió ninguna página.")});
}

}  // namespace
}  // namespace prueba_documentos
