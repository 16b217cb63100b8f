// The plate capture's view model with a camera and a plate reader of the
// test's own: starting the camera (none, refused, failing, no service), the
// torch, the automatic readings through the confirmer, the manual shot with
// its whole-photo retry, a manual shot waiting for the automatic reading in
// flight, every photo deleted, the frame's geometry, and dispose.

#include "packages/view_model/temporizadores.h"
#include "presentation/views/captura/area_moldura.h"
#include "presentation/views/captura/captura_placa_view_model.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/my_preferences/futuros.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/ocr/leitor_placa.h"
#include "support/acao_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <qcoro/qcorofuture.h>

namespace vallora {
namespace {

using namespace teste;
using std::chrono::milliseconds;

// Records what the screen hands back when it closes.
class RotasDeVolta : public NavegadorRotas {
public:
    // Keeps a reference to the test's list, which therefore has to outlive the navigator. Going
    // back appends the result and succeeds at once; an invalid QVariant in the list means the
    // screen closed without a plate.
    explicit RotasDeVolta(QList<QVariant>& voltas)
        : _voltas(voltas) {}
    void ir(const QString&) override {}
    QFuture<QVariant> abrir(const QString&) override {
        return QtFuture::makeReadyFuture(QVariant());
    }
    QFuture<bool> voltar(const QVariant& resultado) override {
        _voltas << resultado;
        return QtFuture::makeReadyFuture(true);
    }

private:
    QList<QVariant>& _voltas;
};

// Belongs to the fixture and not to the controller, so it can be changed between screens and still
// be read after the view model has let its controller go.
struct EstadoCamera {
    bool comLanterna = true;
    std::optional<QString> erroAoIniciar; // a camera error's code
    // With 1, the next change fails and brings the count to 0, and the one after it succeeds if
    // the camera has a torch. Without a torch, changes fail whatever the count.
    int falhasDeFlash = 0;                // the next n flash changes fail
    bool fotoFalha = false;
    // When set, each photo is handed over only when the gate lets it go.
    Portao<QString>* portaoFoto = nullptr;
    // The paths stay listed after the files are deleted; `fotosApagadas` goes through them to find
    // any file left on disk.
    QStringList fotos; // every photo written
    QList<ModoFlash> flash;
    bool liberada = false;
};

// Keeps just its started flag and takes the rest from the shared state. Failures come back as
// failed futures, not as exceptions thrown by the call, so they reach the view model where it
// awaits the result.
class ControladorFalso : public ControladorCamera {
public:
    explicit ControladorFalso(EstadoCamera& e)
        : _e(e) {}
    QFuture<void> iniciar() override {
        // A failed start leaves the controller not started, and the error's code is what separates
        // denied access from other failures.
        if (_e.erroAoIniciar)
            return futuroFalho<void>(ErroCamera(*_e.erroAoIniciar));
        _iniciada = true;
        return QtFuture::makeReadyFuture();
    }
    bool iniciada() const override { return _iniciada; }
    double proporcao() const override { return 4.0 / 3.0; }
    QFuture<void> definirFlash(ModoFlash modo) override {
        // Recorded before the outcome is decided, so the list holds failed attempts as well as
        // changes that took effect.
        _e.flash << modo;
        if (!_e.comLanterna || _e.falhasDeFlash > 0) {
            --_e.falhasDeFlash;
            return futuroFalho<void>(ErroCamera(QStringLiteral("TorchUnsupported")));
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<QString> fotografar() override {
        // Fails before a file is created, so this case leaves nothing to delete.
        if (_e.fotoFalha)
            return futuroFalho<QString>(ErroCamera(QStringLiteral("CaptureError")));
        const QString caminho = novoArquivoFoto();
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return futuroFalho<QString>(ErroCamera(QStringLiteral("CaptureError")));
        f.write("jpeg");
        f.close();
        // Listed once the file is written and before the gate, so a photo still held back is
        // already on disk and has to be deleted as well.
        _e.fotos << caminho;
        if (_e.portaoFoto != nullptr)
            return _e.portaoFoto->futuro().then([caminho](const QString&) { return caminho; });
        return QtFuture::makeReadyFuture(caminho);
    }
    void mostrarEm(QObject*) override {}
    void liberar() override {
        _iniciada = false;
        _e.liberada = true;
    }

private:
    EstadoCamera& _e;
    bool _iniciada = false;
};

class CameraFalsa : public ServicoCamera {
public:
    CameraFalsa(EstadoCamera& e, QList<DispositivoCamera> lista)
        : _e(e)
        , _lista(std::move(lista)) {}
    QFuture<QList<DispositivoCamera>> listar() override {
        return QtFuture::makeReadyFuture(_lista);
    }
    std::unique_ptr<ControladorCamera> abrir(const DispositivoCamera& c) override {
        // Remembers which device was opened. Controllers opened from this service share one state,
        // so a test reaches them without holding a pointer to them.
        abertas << c.id;
        return std::make_unique<ControladorFalso>(_e);
    }
    QStringList abertas;

private:
    EstadoCamera& _e;
    QList<DispositivoCamera> _lista;
};

// Answers each reading from a list (none when it runs out), or holds it
// behind `portao`.
class LeitorFalso : public LeitorPlaca {
public:
    // The parameters are taken by value because the coroutine may be suspended at the gate long
    // after the caller's own variables are gone.
    QCoro::Task<std::optional<ResultadoPlaca>> ler(QString caminho,
                                                   std::optional<AreaLeitura> area) override {
        // Area and file are recorded before any wait, so a held reading already counts. The size
        // also gives the reading its number, starting from 0.
        areas << area;
        fotoExistia << QFile::exists(caminho);
        // With `segurarDesde` at 1, the first reading has number 0 and goes on, while the second
        // has number 1 and waits. The gate comes before the failure and the answer list, so a held
        // reading takes nothing from the list.
        if (areas.size() - 1 >= segurarDesde) {
            QFuture<std::optional<ResultadoPlaca>> f = portao.futuro();
            co_return co_await f;
        }
        // Thrown inside the coroutine, so it surfaces where the view model awaits the reading.
        if (falhar)
            throw std::runtime_error("tesseract");
        co_return respostas.isEmpty() ? std::nullopt : respostas.takeFirst();
    }
    // Consumed from the front, one for each reading that is not held; what is left over shows how
    // many answers were not asked for.
    QList<std::optional<ResultadoPlaca>> respostas;
    QList<std::optional<AreaLeitura>> areas;
    QList<bool> fotoExistia;
    // Readings from this one on (counted from 0) wait behind `portao`.
    qsizetype segurarDesde = std::numeric_limits<qsizetype>::max();
    bool falhar = false;
    Portao<std::optional<ResultadoPlaca>> portao;
};

// Goes through the app's own validation, so the expected plates have the same form as real
// results. A text that is no plate would give an empty optional.
std::optional<ResultadoPlaca> placa(const char* texto) {
    return Placa::validar(QString::fromLatin1(texto));
}

// The default list puts the front camera first, so choosing the back one cannot be an accident of
// position.
const DispositivoCamera frontal{"f", "Frontal", DirecaoCamera::frontal};
const DispositivoCamera traseira{"t", "Traseira", DirecaoCamera::traseira};

// Runs the view model with manual timers, a fake camera and a fake reader. A test sets the state
// and the answers, opens the screen with `abrir`, moves the clock with `tique`, and reads the
// plate from `voltas`.
class CapturaTest : public ::testing::Test {
protected:
    // Readings still held end before the reader goes away.
    void TearDown() override {
        // A held reading is a suspended coroutine that uses `leitor`, so it has to finish while
        // the fixture's members still exist. Releasing the gate resumes it, and the event loop
        // turns below let what follows run.
        while (leitor.portao.pendentes() > 0)
            leitor.portao.liberar(std::optional<ResultadoPlaca>());
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // Checked after each test of this fixture, so a photo left behind on any path fails here,
        // even when the test itself does not look.
        EXPECT_TRUE(fotosApagadas());
    }

    std::unique_ptr<CapturaPlacaViewModel>
    abrir(QList<DispositivoCamera> lista = {frontal, traseira}, bool semServico = false) {
        // A new service for each call, so `abertas` lists what the latest screen opened and
        // nothing from earlier ones.
        camera = std::make_shared<CameraFalsa>(estado, std::move(lista));
        auto vm = std::make_unique<CapturaPlacaViewModel>(
            CapturaPlacaViewModel::Dependencias{leitor, navigator, semServico ? nullptr : camera});
        // The camera starts asynchronously, so the screen is handed over only after its
        // preparation ended, whether in success or failure.
        EXPECT_TRUE(esperarAte([&] { return !vm->preparando().valor(); }));
        // A 300 x 600 area with a 3:4 photo, the same sizes the geometry test below works out by
        // hand.
        vm->definirArea(300, 600, 3.0 / 4.0);
        return vm;
    }
    template <typename F> bool esperarAte(F condicao) {
        // Five seconds at most, so a condition that never comes true fails the test and does not
        // hang it. The condition is evaluated once more at the end, which covers one met during
        // the last pass.
        QDeadlineTimer guarda(5000);
        while (!condicao() && !guarda.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condicao();
    }
    // One tick of the automatic reading, and what it started.
    void tique() {
        // Moves the manual clock, so no real time is spent. The turns of the event loop then let
        // the photo, the reading and a possible confirming reading run until they end or reach a
        // gate.
        timers.avancar(milliseconds(1200));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    bool fotosApagadas() const {
        for (const QString& f : estado.fotos)
            if (QFile::exists(f))
                return false;
        return true;
    }

    // Order matters in these members: `usar` works on `timers`, and `navigator` on `voltas` and
    // `anuncios`, so each is declared after what it refers to and destroyed before it.
    TemporizadoresManuais timers;
    UsarTemporizadores usar{timers};
    EstadoCamera estado;
    std::shared_ptr<CameraFalsa> camera;
    LeitorFalso leitor;
    QList<QVariant> voltas;
    AnunciosNulos anuncios;
    NavegadorComAnuncios navigator{std::make_unique<RotasDeVolta>(voltas), anuncios};
};

TEST(AreaMoldura, TheFrameOnScreenAndInThePhoto) {
    struct Caso {
        double largura;
        QRectF esperado;
    };
    // The frame takes 85% of the width up to 340, and its height is 0.325 of its own width. At 300
    // that is 255 x 82.875 with 22.5 on each side. At 500, 85% would be 425, so the limit gives
    // 340 with 80 on each side. At 400 both rules give 340.
    for (const Caso& c : {Caso{300, {22.5, (400 - 82.875) / 2, 255, 82.875}},
                          Caso{500, {80, (400 - 110.5) / 2, 340, 110.5}},
                          Caso{400, {30, (400 - 110.5) / 2, 340, 110.5}}}) {
        const QRectF r = AreaMoldura::naTela(QSizeF(c.largura, 400));
        EXPECT_NEAR(r.x(), c.esperado.x(), 1e-9) << c.largura;
        EXPECT_NEAR(r.y(), c.esperado.y(), 1e-9) << c.largura;
        EXPECT_NEAR(r.width(), c.esperado.width(), 1e-9) << c.largura;
        EXPECT_NEAR(r.height(), c.esperado.height(), 1e-9) << c.largura;
    }
    // A 3:4 photo covering a 300 x 600 area: shown 450 x 600, 75 cut on
    // each side.
    const QRectF m = AreaMoldura::naTela(QSizeF(300, 600));
    // The result is in fractions of the photo. On the 450 shown, the left edge is (22.5 + 75) /
    // 450, about 0.217, and the width 255 / 450, about 0.567. Nothing is cut vertically, so y is
    // divided by 600 alone.
    const AreaLeitura a = AreaMoldura::naFoto(m, QSizeF(300, 600), 0.75);
    EXPECT_NEAR(a.x, (22.5 + 75) / 450, 1e-9);
    EXPECT_NEAR(a.y, m.y() / 600, 1e-9);
    EXPECT_NEAR(a.largura, 255.0 / 450, 1e-9);
    EXPECT_NEAR(a.altura, 82.875 / 600, 1e-9);
    // A 16:9 photo on the same area: shown 1066.7 x 600.
    const AreaLeitura b = AreaMoldura::naFoto(m, QSizeF(300, 600), 16.0 / 9.0);
    // Here (1066.7 - 300) / 2, about 383.3, is cut on each side, so the same frame covers about
    // 0.239 of the photo's width and starts at about 0.380.
    const double w = 600 * 16.0 / 9.0;
    EXPECT_NEAR(b.x, (22.5 + (w - 300) / 2) / w, 1e-9);
    EXPECT_NEAR(b.largura, 255 / w, 1e-9);
}

TEST_F(CapturaTest, StartingTheCamera) {
    struct Caso {
        const char* nome;
        QList<DispositivoCamera> lista;
        bool semServico;
        std::optional<QString> erroAoIniciar;
        QString erro;
        bool pronta;
    };
    // A missing service is not an error: the screen is not ready but shows no error text. The
    // ready case stands last because the check after the loop reads the camera it opened.
    const QList<Caso> casos{
        {"no camera listed", {}, false, {}, CapturaPlacaViewModel::fraseSemCamera(), false},
        {"access denied",
         {traseira},
         false,
         QStringLiteral("CameraAccessDenied"),
         CapturaPlacaViewModel::fraseSemPermissao(),
         false},
        {"another camera error",
         {traseira},
         false,
         QStringLiteral("CameraError"),
         CapturaPlacaViewModel::fraseNaoAbriu(),
         false},
        {"no camera service", {traseira}, true, {}, QString(), false},
        {"the back camera", {frontal, traseira}, false, {}, QString(), true},
    };
    for (const Caso& c : casos) {
        // Assigned for each case, so an error from the previous one does not carry over into a
        // case without any.
        estado.erroAoIniciar = c.erroAoIniciar;
        auto vm = abrir(c.lista, c.semServico);
        EXPECT_EQ(vm->erroCamera().valor(), c.erro) << c.nome;
        EXPECT_EQ(vm->cameraPronta().valor(), c.pronta) << c.nome;
        EXPECT_FALSE(vm->preparando().valor()) << c.nome;
    }
    // "t" was opened although the front camera comes first in that list.
    EXPECT_EQ(camera->abertas, QStringList{"t"});
    // The first camera when none faces back.
    estado.erroAoIniciar.reset();
    auto vm = abrir({frontal});
    EXPECT_EQ(camera->abertas, QStringList{"f"});
}

TEST_F(CapturaTest, TheTorch) {
    estado.comLanterna = false;
    {
        // The fake tells of a missing torch only by failing a flash change, so the view model must
        // have tried one by the time `abrir` returns. This screen ends with its block, before the
        // torch is made available.
        auto semLanterna = abrir();
        EXPECT_FALSE(semLanterna->temLanterna().valor());
    }
    estado.comLanterna = true;
    auto vm = abrir();
    EXPECT_TRUE(vm->temLanterna().valor());
    ASSERT_TRUE(terminou(vm->alternarLanterna()));
    EXPECT_TRUE(vm->lanterna().valor());
    ASSERT_TRUE(terminou(vm->alternarLanterna()));
    EXPECT_FALSE(vm->lanterna().valor());
    // One failure hides the button.
    estado.falhasDeFlash = 1;
    // The torch is off here, so this call tries to turn it on. One failure is enough for the
    // button to go and the light to count as off, even though the fake would accept the next
    // change.
    ASSERT_TRUE(terminou(vm->alternarLanterna()));
    EXPECT_FALSE(vm->temLanterna().valor());
    EXPECT_FALSE(vm->lanterna().valor());
}

TEST_F(CapturaTest, AutomaticReadingsThroughTheConfirmer) {
    struct Caso {
        const char* nome;
        QList<std::optional<ResultadoPlaca>> leituras;
        int tiques;
        QString confirmando;
        std::optional<ResultadoPlaca> aceita;
    };
    // A tick that finds a plate reads again at once, so a single tick can confirm. In the fourth
    // case the first tick reads ABC1234 and then BRA2E19, which becomes the pending plate, and the
    // second tick confirms it. The old format is shown with a hyphen, the Mercosul one without.
    const QList<Caso> casos{
        {"the same plate twice, one right after the other",
         {placa("ABC1234"), placa("ABC1234")},
         1,
         QString(),
         placa("ABC1234")},
        {"another plate restarts the count",
         {placa("ABC1234"), placa("BRA2E19")},
         1,
         QStringLiteral("BRA2E19"),
         std::nullopt},
        {"nothing read drops the pending plate",
         {placa("ABC1234"), std::nullopt},
         1,
         QString(),
         std::nullopt},
        {"a Mercosul plate confirmed after a change",
         {placa("ABC1234"), placa("BRA2E19"), placa("BRA2E19")},
         2,
         QString(),
         placa("BRA2E19")},
        {"a first reading shows Confirmando",
         {placa("ABC1234")},
         1,
         QStringLiteral("ABC-1234"),
         std::nullopt},
    };
    for (const Caso& c : casos) {
        voltas.clear();
        // Clearing the areas also restarts the numbering of the readings, which `segurarDesde`
        // depends on.
        leitor.areas.clear();
        leitor.respostas = c.leituras;
        // A reading beyond the case's waits, as a camera still looking would.
        leitor.segurarDesde = c.leituras.size();
        auto vm = abrir();
        for (int i = 0; i < c.tiques; ++i)
            tique();
        if (c.aceita) {
            // An assertion that stops the test, since the next line takes the first element of the
            // list.
            ASSERT_EQ(voltas.size(), 1) << c.nome;
            EXPECT_EQ(voltas.front().value<ResultadoPlaca>(), *c.aceita) << c.nome;
        } else {
            EXPECT_TRUE(voltas.isEmpty()) << c.nome;
            EXPECT_EQ(vm->confirmando().valor(), c.confirmando) << c.nome;
        }
        // All the prepared answers were taken, so the result comes from the whole sequence and not
        // from its beginning.
        EXPECT_TRUE(leitor.respostas.isEmpty()) << c.nome;
        // Every automatic reading used the frame.
        for (const auto& area : leitor.areas)
            EXPECT_TRUE(area.has_value()) << c.nome;
    }
}

TEST_F(CapturaTest, NothingIsReadAfterAPlateWasAccepted) {
    // The third answer is there to be found if the automatic reading went on after the plate was
    // accepted.
    leitor.respostas = {placa("ABC1234"), placa("ABC1234"), placa("XYZ9876")};
    auto vm = abrir();
    tique();
    ASSERT_EQ(voltas.size(), 1);
    tique();
    tique();
    // Two readings confirmed the plate; the two later ticks added none.
    EXPECT_EQ(leitor.areas.size(), 2);
    // The screen has already handed back its plate, so asking to type must not hand back a second
    // result.
    vm->digitar();
    EXPECT_EQ(voltas.size(), 1);
}

TEST_F(CapturaTest, TheManualShot) {
    struct Caso {
        const char* nome;
        QList<std::optional<ResultadoPlaca>> leituras;
        bool fotoFalha;
        bool leitorFalha;
        int leiturasFeitas;
        QString aviso;
        std::optional<ResultadoPlaca> aceita;
    };
    // A manual shot takes one reading as final, without the confirmation the automatic one needs.
    // An empty frame leads to a second reading, but a reader that throws does not: it stops after
    // one and shows the same text as a failed photo.
    const QList<Caso> casos{
        {"one reading is enough", {placa("BRA2E19")}, false, false, 1, QString(), placa("BRA2E19")},
        {"the whole photo when the frame holds none",
         {std::nullopt, placa("ABC1234")},
         false,
         false,
         2,
         QString(),
         placa("ABC1234")},
        {"nothing read at all",
         {},
         false,
         false,
         2,
         CapturaPlacaViewModel::fraseNaoLeu(),
         std::nullopt},
        {"the photo fails",
         {},
         true,
         false,
         0,
         CapturaPlacaViewModel::fraseFalhaFoto(),
         std::nullopt},
        {"the reader fails",
         {},
         false,
         true,
         1,
         CapturaPlacaViewModel::fraseFalhaFoto(),
         std::nullopt},
    };
    for (const Caso& c : casos) {
        voltas.clear();
        leitor.areas.clear();
        leitor.respostas = c.leituras;
        leitor.falhar = c.leitorFalha;
        estado.fotoFalha = c.fotoFalha;
        auto vm = abrir();
        // The outcome is ok even when the photo or the reader fails, because those failures are
        // shown through `aviso`.
        EXPECT_TRUE(desfechoDe(vm->capturar()).ok()) << c.nome;
        EXPECT_EQ(vm->aviso().valor(), c.aviso) << c.nome;
        EXPECT_FALSE(vm->lendo().valor()) << c.nome;
        ASSERT_EQ(leitor.areas.size(), c.leiturasFeitas) << c.nome;
        if (c.leiturasFeitas == 2) {
            // The first reading has the frame's area and the second has none, which means the
            // whole photo.
            EXPECT_TRUE(leitor.areas[0].has_value()) << c.nome;
            EXPECT_FALSE(leitor.areas[1].has_value()) << c.nome;
        }
        EXPECT_EQ(voltas.size(), c.aceita ? 1 : 0) << c.nome;
        // The size check above does not stop the test, so the list is checked again before its
        // first element is read.
        if (c.aceita && !voltas.isEmpty()) {
            EXPECT_EQ(voltas.front().value<ResultadoPlaca>(), *c.aceita) << c.nome;
        }
    }
    // The photo existed while it was read, and is gone after.
    EXPECT_FALSE(leitor.fotoExistia.contains(false));
    EXPECT_TRUE(fotosApagadas());
}

TEST_F(CapturaTest, AManualShotWarningStaysUntilTheNextShotAndTheAutomaticGoesOn) {
    auto vm = abrir();
    EXPECT_TRUE(desfechoDe(vm->capturar()).ok()); // readings 0 and 1: nothing
    EXPECT_EQ(vm->aviso().valor(), CapturaPlacaViewModel::fraseNaoLeu());
    // The first shot used up readings 0 and 1 with an empty list, so this answer goes to reading
    // 2.
    leitor.respostas = {placa("ABC1234")};
    leitor.segurarDesde = 3;
    tique(); // reading 2 finds a plate, reading 3 waits
    EXPECT_EQ(vm->aviso().valor(), CapturaPlacaViewModel::fraseNaoLeu());
    EXPECT_EQ(vm->confirmando().valor(), QStringLiteral("ABC-1234"));
    EXPECT_EQ(vm->dica(), QStringLiteral("Confirmando ABC-1234… segure firme."));
    // The old warning goes as soon as the shot is asked for, although the shot itself must still
    // wait for reading 3.
    auto segunda = vm->capturar();
    EXPECT_TRUE(vm->aviso().valor().isEmpty());
    // Ends the automatic reading with nothing, which drops the pending ABC1234 and lets the manual
    // shot go on. Its own reading is number 4, so it stops at the same gate.
    leitor.portao.liberar(std::optional<ResultadoPlaca>());
    ASSERT_TRUE(esperarAte([&] { return leitor.portao.pendentes() == 1; }));
    EXPECT_TRUE(vm->confirmando().valor().isEmpty());
    // A different plate from the one pending before, accepted after this single reading because
    // the shot is manual.
    leitor.portao.liberar(placa("BRA2E19"));
    EXPECT_TRUE(desfechoDe(segunda).ok());
    ASSERT_EQ(voltas.size(), 1);
    EXPECT_EQ(voltas.front().value<ResultadoPlaca>(), *placa("BRA2E19"));
}

TEST_F(CapturaTest, ASecondShotWhileTheFirstReadsIsRefused) {
    leitor.respostas = {placa("ABC1234")};
    auto vm = abrir();
    Portao<QString> foto;
    // Set once the screen is open, so it holds the photos taken from here on.
    estado.portaoFoto = &foto;
    // The first shot reaches the camera one turn of the event loop later.
    auto primeira = vm->capturar();
    ASSERT_TRUE(esperarAte([&] { return foto.pendentes() == 1; }));
    EXPECT_TRUE(vm->lendo().valor());
    EXPECT_EQ(desfechoDe(vm->capturar()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(foto.chamadas(), 1);
    // The fake ignores this text and returns the path of the photo it wrote.
    foto.liberar(QString());
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_EQ(estado.fotos.size(), 1);
    EXPECT_EQ(voltas.size(), 1);
    // `foto` is local to the test while the state belongs to the fixture and the view model
    // outlives `foto`, so the pointer is cleared before the gate is destroyed.
    estado.portaoFoto = nullptr;
}

TEST_F(CapturaTest, AManualShotWaitsForTheAutomaticReadingInFlight) {
    leitor.respostas = {placa("ABC1234")};
    auto vm = abrir();
    // The first reading is pending; its confirming photo is held in the reader.
    leitor.segurarDesde = 1;
    tique();
    ASSERT_EQ(leitor.portao.pendentes(), 1);
    auto manual = vm->capturar();
    QCoreApplication::processEvents();
    // These two belong to the automatic reading: one for the plate now pending, one for the
    // confirmation held at the gate.
    EXPECT_EQ(estado.fotos.size(), 2); // no photo of its own yet
    EXPECT_TRUE(vm->lendo().valor());
    // The automatic reading confirms: the screen closes, the shot reads nothing.
    leitor.portao.liberar(placa("ABC1234"));
    EXPECT_TRUE(desfechoDe(manual).ok());
    // Still two after the shot ended: it noticed that the screen had closed and took no photo.
    EXPECT_EQ(estado.fotos.size(), 2);
    ASSERT_EQ(voltas.size(), 1);
    EXPECT_EQ(voltas.front().value<ResultadoPlaca>(), *placa("ABC1234"));
    EXPECT_TRUE(fotosApagadas());
}

TEST_F(CapturaTest, TypingInsteadSwitchesTheTorchOffAndReturnsNothing) {
    auto vm = abrir();
    ASSERT_TRUE(terminou(vm->alternarLanterna()));
    ASSERT_TRUE(vm->lanterna().valor());
    vm->digitar();
    ASSERT_EQ(voltas.size(), 1);
    // An invalid value tells the caller that no plate was read.
    EXPECT_FALSE(voltas.front().isValid());
    EXPECT_EQ(estado.flash.last(), ModoFlash::desligado);
    tique();
    // Closing the screen also ends the automatic reading, so a later tick starts nothing.
    EXPECT_TRUE(leitor.areas.isEmpty());
}

TEST_F(CapturaTest, DisposeReleasesTheCameraAndTheReadingInFlightTouchesNothing) {
    auto vm = abrir();
    // Holds even the first reading, so the shot is certain to be in the reader when the screen is
    // disposed.
    leitor.segurarDesde = 0;
    auto manual = vm->capturar();
    ASSERT_TRUE(esperarAte([&] { return leitor.portao.pendentes() == 1; }));
    vm->dispose();
    EXPECT_TRUE(estado.liberada);
    // A valid plate on purpose: on a live screen a manual reading like this would close it with a
    // result.
    leitor.portao.liberar(placa("ABC1234"));
    EXPECT_EQ(desfechoDe(manual).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(voltas.isEmpty());
    // Disposing does not skip the clean-up: the photo of the interrupted reading is deleted all
    // the same.
    EXPECT_TRUE(fotosApagadas());
    tique();
    // The one reading is the interrupted shot's; the tick after dispose started no other.
    EXPECT_EQ(leitor.areas.size(), 1);
}

} // namespace
} // namespace vallora
