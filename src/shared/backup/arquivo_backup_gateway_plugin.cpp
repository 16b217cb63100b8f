#include "shared/backup/arquivo_backup_gateway_plugin.h"

#include "shared/async/futuro_de_corrotina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <stdexcept>

namespace vallora {

namespace {

void gravar(const QString& caminho, const QByteArray& bytes) {
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit()) {
        throw std::runtime_error("não foi possível gravar o arquivo");
    }
}

} // namespace

ArquivoBackupGatewayPlugin::ArquivoBackupGatewayPlugin(DialogoArquivos& dialogos,
                                                       QString pastaTemporaria)
    : _dialogos(dialogos)
    , _pastaTemporaria(pastaTemporaria.isEmpty() ? QDir::tempPath() : std::move(pastaTemporaria)) {}

QFuture<bool> ArquivoBackupGatewayPlugin::compartilhar(QByteArray bytes, QString nomeArquivo) {
    return futuroDeCorrotina<bool>([this, bytes = std::move(bytes),
                                    nome = std::move(nomeArquivo)]() -> QCoro::Task<bool> {
        // The file keeps its own name, inside a private folder of its own so
        // that nothing else in the shared temporary folder is touched.
        auto pasta =
            std::make_shared<QTemporaryDir>(_pastaTemporaria + QStringLiteral("/vallora-XXXXXX"));
        if (!pasta->isValid()) {
            throw std::runtime_error("pasta temporária indisponível");
        }
        const QString nomeSimples = QFileInfo(nome).fileName();
        const QString temporario = pasta->filePath(nomeSimples);
        // (Each awaited future is held in a named local first: g++ 12 destroys
        // temporaries of a co_await expression twice.)
        QFuture<void> escrita =
            QtConcurrent::run([temporario, bytes]() { gravar(temporario, bytes); });
        co_await escrita;

        QFuture<std::optional<QString>> dialogo = _dialogos.escolherParaSalvar(nomeSimples);
        const std::optional<QString> destino = co_await dialogo;
        if (destino) {
            QFuture<void> copia = QtConcurrent::run([temporario, alvo = *destino]() {
                QFile origem(temporario);
                if (!origem.open(QIODevice::ReadOnly)) {
                    throw std::runtime_error("não foi possível ler o arquivo temporário");
                }
                gravar(alvo, origem.readAll());
            });
            co_await copia;
        }
        // `pasta` goes with the frame, taking the temporary file with it, also
        // when a step above threw.
        co_return destino.has_value();
    });
}

QFuture<std::optional<ArquivoBackup>> ArquivoBackupGatewayPlugin::escolher() {
    return futuroDeCorrotina<std::optional<ArquivoBackup>>(
        [this]() -> QCoro::Task<std::optional<ArquivoBackup>> {
            QFuture<std::optional<QString>> dialogo = _dialogos.escolherParaAbrir();
            const std::optional<QString> caminho = co_await dialogo;
            if (!caminho) {
                co_return std::nullopt;
            }
            // Opened to see that it can be read, never read whole here: a
            // backup can pass a gigabyte, and what is not one is told by its
            // head.
            QFuture<std::optional<ArquivoBackup>> abertura =
                QtConcurrent::run([c = *caminho]() -> std::optional<ArquivoBackup> {
                    return ArquivoBackup::doDisco(c);
                });
            std::optional<ArquivoBackup> arquivo = co_await abertura;
            co_return arquivo;
        });
}

} // namespace vallora
