/*
 * Runs the plate capture screen: it starts the camera, then photographs and reads on a timer or on
 * demand until a plate is accepted or the user chooses to type. Both kinds of reading go through
 * `_leitura`, and `_emVoo` marks the one under way, so ticks skip and a manual shot waits.
 * Accepting and typing both end in `_fechar`, which raises `_fechando` before navigating back;
 * code that resumes after an await checks that flag before acting on its result.
 */
#include "presentation/views/captura/captura_placa_view_model.h"

#include "presentation/views/captura/area_moldura.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/ocr/leitor_placa.h"

#include <QFile>
#include <QPointer>
#include <chrono>

namespace vallora {

namespace {

// A photo's file, deleted once nobody holds it any more: the reading that
// took it and the step that learns its path when the camera wrote it.
struct FotoTemporaria {
    // Stays empty until the camera delivers a path, and then there is nothing to remove.
    QString caminho;
    ~FotoTemporaria() {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
};

} // namespace

CapturaPlacaViewModel::CapturaPlacaViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias) {
    rodar([this] { return _iniciarCamera(); });
}

CapturaPlacaViewModel::~CapturaPlacaViewModel() {
    // The call is qualified because virtual dispatch no longer reaches derived classes in a
    // destructor; the check avoids releasing twice.
    if (!descartado())
        CapturaPlacaViewModel::dispose();
}

QString CapturaPlacaViewModel::dica() {
    const QString placa = confirmando().valor();
    return placa.isEmpty()
               ? QStringLiteral("Enquadre a placa no retângulo. A leitura é automática.")
               : QStringLiteral("Confirmando ") + placa + QStringLiteral("… segure firme.");
}

QCoro::Task<void> CapturaPlacaViewModel::_iniciarCamera() {
    try {
        if (_d.camera == nullptr)
            throw CameraIndisponivel();
        QFuture<QList<DispositivoCamera>> lista = _d.camera->listar();
        const QList<DispositivoCamera> cameras = co_await aguardar(lista);
        const std::optional<DispositivoCamera> escolhida = escolherCamera(cameras);
        if (!escolhida) {
            erroCamera().definir(fraseSemCamera());
        } else {
            _controlador = _d.camera->abrir(*escolhida);
            QFuture<void> inicio = _controlador->iniciar();
            co_await aguardar(inicio);
            // Switching the flash off tells whether there is a torch.
            bool comLanterna = true;
            try {
                QFuture<void> apagar = _controlador->definirFlash(ModoFlash::desligado);
                co_await aguardar(apagar);
            } catch (const Interrompida&) {
                // Rethrown ahead of the broader handlers, so an interruption is not mistaken for a
                // camera failure.
                throw;
            } catch (const ErroCamera&) {
                comLanterna = false;
            }
            temLanterna().definir(comLanterna);
            proporcaoCamera().definir(_controlador->proporcao());
            cameraPronta().definir(true);
            // Opens the gate that `passoAutomatico` checks. `_fechar` and `dispose` close it
            // again, so later ticks do nothing.
            _timer = true;
            periodico(std::chrono::milliseconds(1200), [this] { passoAutomatico(); });
        }
    } catch (const Interrompida&) {
        throw;
    } catch (const ErroCamera& e) {
        erroCamera().definir(e.acessoNegado() ? fraseSemPermissao() : fraseNaoAbriu());
    } catch (...) {
        // No camera service, or something else: "Câmera indisponível.".
    }
    if (!descartado())
        preparando().definir(false);
}

// Called by the timer and directly by `_automatica`, so the guards live here: at most one
// automatic reading runs, and none starts during a manual shot.
void CapturaPlacaViewModel::passoAutomatico() {
    if (_fechando || descartado() || !_timer || _emVoo || lendo().valor())
        return;
    rodar([this] { return _automatica(); });
}

QCoro::Task<void> CapturaPlacaViewModel::_automatica() {
    const bool pendente = co_await _leitura(false);
    // The confirming photo follows at once, not at the next tick.
    if (pendente && !_fechando && !descartado())
        passoAutomatico();
}

QFuture<std::optional<ResultadoPlaca>>
CapturaPlacaViewModel::_ler(const QString& caminho, std::optional<AreaLeitura> area) {
    // The task captures the reader's address and copies of the path and area, never `this`, so it
    // does not touch the view model; the reader must outlive it.
    LeitorPlaca* leitor = &_d.leitor;
    return futuroDeCorrotina<std::optional<ResultadoPlaca>>(
        [leitor, caminho, area] { return leitor->ler(caminho, area); });
}

QCoro::Task<bool> CapturaPlacaViewModel::_leitura(bool manual) {
    // A controller can exist without having started, because `_controlador` is assigned before
    // `iniciar` is awaited.
    if (_fechando || !_controlador || !_controlador->iniciada())
        co_return false;
    auto voo = std::make_shared<QPromise<void>>();
    voo->start();
    _emVoo = voo;
    // Ends the flight however the reading ends (even when the screen left).
    struct FimDoVoo {
        QPointer<CapturaPlacaViewModel> vm;
        std::shared_ptr<QPromise<void>> voo;
        ~FimDoVoo() {
            // `_emVoo` is cleared before the promise finishes, so a waiter in `capturar` finds it
            // empty and leaves its loop. The QPointer covers a view model that is already gone,
            // and the comparison keeps a newer flight from being cleared.
            if (vm && vm->_emVoo == voo)
                vm->_emVoo.reset();
            voo->finish();
        }
    } fim{this, voo};

    try {
        auto foto = std::make_shared<FotoTemporaria>();
        // The continuation shares ownership of the file holder. If this coroutine ends before the
        // camera has written the photo, the continuation still learns the path and the file is
        // removed when it lets go.
        QFuture<QString> tirada = _controlador->fotografar().then([foto](const QString& caminho) {
            foto->caminho = caminho;
            return caminho;
        });
        const QString caminho = co_await aguardar(tirada);
        // Copied because `definirArea` may change `_area` during the awaits; the test for a second
        // attempt must use the area that the first reading had.
        const std::optional<AreaLeitura> area = _area;
        QFuture<std::optional<ResultadoPlaca>> leitura = _ler(caminho, area);
        std::optional<ResultadoPlaca> placa = co_await aguardar(leitura);
        if (manual && !placa && area) {
            QFuture<std::optional<ResultadoPlaca>> inteira = _ler(caminho, std::nullopt);
            placa = co_await aguardar(inteira);
        }
        // The user may have chosen to type while the photo was being read; accepting now would
        // navigate back a second time.
        if (_fechando)
            co_return false;
        if (manual) {
            if (placa)
                _aceitar(*placa);
            else
                aviso().definir(fraseNaoLeu());
            co_return false;
        }
        if (_confirmador.registrar(placa)) {
            _aceitar(*placa);
            co_return false;
        }
        if (placa && _confirmador.ultimo()) {
            confirmando().definir(placa->formatada());
            // True makes `_automatica` ask for the next photo at once. This coroutine's locals are
            // destroyed by then, so `_emVoo` no longer blocks that step.
            co_return true;
        }
        // A reading without a plate also takes the "Confirmando" hint off the screen.
        confirmando().definir(QString());
        co_return false;
    } catch (const Interrompida&) {
        throw;
    } catch (...) {
        // An automatic reading fails silently.
        if (manual && !descartado())
            aviso().definir(fraseFalhaFoto());
    }
    co_return false;
}

QFuture<Desfecho> CapturaPlacaViewModel::capturar() {
    if (_fechando)
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    return _capturar.executar([this]() -> QCoro::Task<void> {
        aviso().definir(QString());
        // An automatic reading under way finishes first.
        while (_emVoo) {
            QFuture<void> emVoo = _emVoo->future();
            co_await aguardar(emVoo);
        }
        // The awaited automatic reading may itself have accepted a plate and closed the screen.
        if (!_fechando)
            co_await _leitura(true);
    });
}

void CapturaPlacaViewModel::_aceitar(const ResultadoPlaca& placa) {
    _fechar(QVariant::fromValue(placa));
}

void CapturaPlacaViewModel::digitar() {
    if (_fechando)
        return;
    _fechar(QVariant());
}

// An empty QVariant tells the opener that no plate was read. The flags change before `voltar`, so
// nothing that navigation triggers can start another reading.
void CapturaPlacaViewModel::_fechar(const QVariant& resultado) {
    _fechando = true;
    _timer = false;
    if (lanterna().valor() && _controlador) {
        // A camera error here changes nothing: the screen is closing.
        QFuture<void> apagar = _controlador->definirFlash(ModoFlash::desligado);
        Q_UNUSED(apagar);
        lanterna().definir(false);
    }
    _d.navigator.voltar(resultado);
}

QFuture<void> CapturaPlacaViewModel::alternarLanterna() {
    if (!_controlador || !_controlador->iniciada() || _fechando)
        return QtFuture::makeReadyFuture();
    return rodar([this]() -> QCoro::Task<void> {
        const bool acender = !lanterna().valor();
        try {
            QFuture<void> troca =
                _controlador->definirFlash(acender ? ModoFlash::lanterna : ModoFlash::desligado);
            co_await aguardar(troca);
            // Set only after the camera has accepted the change, so a failure leaves the state as
            // it was and withdraws the torch through `temLanterna`.
            lanterna().definir(acender);
        } catch (const Interrompida&) {
            throw;
        } catch (...) {
            temLanterna().definir(false);
        }
    });
}

void CapturaPlacaViewModel::definirArea(qreal largura, qreal altura, qreal proporcaoFoto) {
    // These sizes become divisors in `naFoto`; a layout without size keeps the previous area.
    if (largura <= 0 || altura <= 0 || proporcaoFoto <= 0)
        return;
    const QSizeF area(largura, altura);
    _area = AreaMoldura::naFoto(AreaMoldura::naTela(area), area, proporcaoFoto);
}

QRectF CapturaPlacaViewModel::moldura(qreal largura, qreal altura) const {
    return AreaMoldura::naTela(QSizeF(largura, altura));
}

void CapturaPlacaViewModel::mostrarPreviewEm(QObject* saida) {
    if (_controlador && !descartado())
        _controlador->mostrarEm(saida);
}

void CapturaPlacaViewModel::dispose() {
    // Raised before the camera is released, so a reading that resumes later neither navigates nor
    // starts another.
    _fechando = true;
    _timer = false;
    if (_controlador)
        _controlador->liberar();
    ViewModel::dispose();
}

} // namespace vallora
