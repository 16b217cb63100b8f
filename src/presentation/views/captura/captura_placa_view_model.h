#pragma once

// Reading a vehicle's plate with the camera for the screen that opened this
// one: a photo every 1.2 s read within the frame until two readings in a row
// agree, a manual shot that takes the first plate it reads (the whole photo
// when the frame holds none), the torch, and typing instead. The plate read
// (a ResultadoPlaca) or nothing goes back to the opener.

#include "domain/placa/placa.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "shared/camera/camera.h"
#include "shared/ocr/area_leitura.h"

#include <QFuture>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace vallora {

class LeitorPlaca;
class NavegadorComAnuncios;

class CapturaPlacaViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    // The camera is being started.
    VALLORA_ESTADO(bool, preparando, true)
    // A manual shot is being taken and read.
    VALLORA_ESTADO(bool, lendo, false)
    // Why the camera cannot be used (empty: none).
    VALLORA_ESTADO(QString, erroCamera, {})
    // The last manual shot's failure, over the preview (empty: none).
    VALLORA_ESTADO(QString, aviso, {})
    // The camera is started and ready for its preview and photos.
    VALLORA_ESTADO(bool, cameraPronta, false)
    // The formatted plate of a first reading waiting for its confirmation.
    VALLORA_ESTADO(QString, confirmando, {})
    VALLORA_ESTADO(bool, lanterna, false)
    VALLORA_ESTADO(bool, temLanterna, false)
    // The preview's width / height as the camera delivers it (0: unknown).
    VALLORA_ESTADO(double, proporcaoCamera, 0.0)
    Q_PROPERTY(QString dica READ dica NOTIFY confirmandoMudou)

public:
    struct Dependencias {
        LeitorPlaca& leitor;
        NavegadorComAnuncios& navigator;
        // None: this system offers no camera service.
        std::shared_ptr<ServicoCamera> camera;
    };

    static QString fraseSemCamera() { return QStringLiteral("Este aparelho não tem câmera."); }
    static QString fraseSemPermissao() {
        return QStringLiteral("Sem permissão para usar a câmera. Libere nas configurações do "
                              "aparelho ou digite a placa.");
    }
    static QString fraseNaoAbriu() {
        return QStringLiteral("Não foi possível abrir a câmera. Digite a placa.");
    }
    static QString fraseNaoLeu() {
        return QStringLiteral(
            "Não consegui ler a placa. Aproxime, melhore a luz e tente de novo, ou digite.");
    }
    static QString fraseFalhaFoto() {
        return QStringLiteral("Falha ao ler a foto. Tente de novo ou digite a placa.");
    }

    // Starts the camera (not awaited: `preparando` says when it is done).
    explicit CapturaPlacaViewModel(Dependencias dependencias, QObject* parent = nullptr);
    ~CapturaPlacaViewModel() override;

    // The manual shot.
    Q_INVOKABLE QFuture<vallora::Desfecho> capturar();
    // Closes with no plate, so the opener falls back to typing (also the
    // app bar's back arrow).
    Q_INVOKABLE void digitar();
    Q_INVOKABLE QFuture<void> alternarLanterna();
    // The preview's area was laid out: `proporcaoFoto` is the width / height
    // of the picture as shown (the reading area follows from it).
    Q_INVOKABLE void definirArea(qreal largura, qreal altura, qreal proporcaoFoto);
    // The frame on a preview of that size.
    Q_INVOKABLE QRectF moldura(qreal largura, qreal altura) const;
    // The live picture in a QML VideoOutput.
    Q_INVOKABLE void mostrarPreviewEm(QObject* saida);

    QString dica();
    // The automatic reading step (each tick of the 1.2 s timer).
    void passoAutomatico();
    std::optional<AreaLeitura> area() const { return _area; }

    void dispose() override;

private:
    QCoro::Task<void> _iniciarCamera();
    QCoro::Task<void> _automatica();
    // One reading; true when a first reading waits for its confirmation.
    QCoro::Task<bool> _leitura(bool manual);
    QFuture<std::optional<ResultadoPlaca>> _ler(const QString& caminho,
                                                std::optional<AreaLeitura> area);
    void _aceitar(const ResultadoPlaca& placa);
    void _fechar(const QVariant& resultado);

    Dependencias _d;
    std::unique_ptr<ControladorCamera> _controlador;
    bool _fechando = false;
    bool _timer = false;
    std::optional<AreaLeitura> _area;
    ConfirmadorPlaca _confirmador{2};
    // The reading now running (it finishes when the reading ends).
    std::shared_ptr<QPromise<void>> _emVoo;
    Acao _capturar{*this, lendo(), nullptr, fraseFalhaFoto()};
};

} // namespace vallora
