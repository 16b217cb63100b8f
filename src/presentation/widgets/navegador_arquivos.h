#pragma once

// What the app's own file dialog shows: the folders and the files of one
// folder (only those of one extension, when asked), the path bar's pieces
// and the places to start from, with the texts the dialog prints. The
// folder is listed on a worker; a newer folder always wins over an older
// listing still running.

#include "packages/view_model/modelo_lista.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace vallora {

struct EntradaPasta {
    QString caminho; // absolute
    QString nome;
    bool ehPasta = false;
    qint64 tamanho = 0;
    QDateTime modificado;
    friend bool operator==(const EntradaPasta&, const EntradaPasta&) = default;
};

// A piece of the path bar, or a place to start from.
struct LugarPasta {
    QString caminho;
    QString nome;
    QString icone;
    friend bool operator==(const LugarPasta&, const LugarPasta&) = default;
};

class NavegadorArquivos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pasta READ pasta NOTIFY pastaMudou)
    Q_PROPERTY(QString extensao READ extensao WRITE definirExtensao NOTIFY extensaoMudou)
    Q_PROPERTY(bool carregando READ carregando NOTIFY carregandoMudou)
    Q_PROPERTY(QString erro READ erro NOTIFY erroMudou)
    Q_PROPERTY(bool podeSubir READ podeSubir NOTIFY pastaMudou)
    Q_PROPERTY(bool podeGravar READ podeGravar NOTIFY pastaMudou)
    Q_PROPERTY(QString nomePasta READ nomePasta NOTIFY pastaMudou)
    Q_PROPERTY(vallora::ModeloListaBase* entradas READ entradas CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* trilha READ trilha CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* lugares READ lugares CONSTANT)

public:
    explicit NavegadorArquivos(QObject* parent = nullptr);
    ~NavegadorArquivos() override;

    QString pasta() const { return _pasta; }
    QString extensao() const { return _extensao; }
    void definirExtensao(const QString& extensao);
    bool carregando() const { return _carregando; }
    QString erro() const { return _erro; }
    bool podeSubir() const;
    bool podeGravar() const;
    QString nomePasta() const;
    ModeloListaBase* entradas() { return &_entradas; }
    ModeloListaBase* trilha() { return &_trilha; }
    ModeloListaBase* lugares() { return &_lugares; }
    const ModeloLista<EntradaPasta>& listaEntradas() const { return _entradas; }

    // Lists `caminho` (a folder that cannot be read shows `erro` and no
    // entries; one that does not exist is not opened: false).
    Q_INVOKABLE bool abrirPasta(const QString& caminho);
    Q_INVOKABLE void subir();
    Q_INVOKABLE void recarregar();
    // Where to start: `preferida` when it is still a folder, else the first
    // of the places (Downloads before the home folder for opening a file).
    Q_INVOKABLE void abrirInicial(const QString& preferida);

    // The save dialog's name: the text typed, trimmed, with the extension
    // added when it has none.
    Q_INVOKABLE QString nomeFinal(const QString& digitado) const;
    // Why the name cannot be saved, or empty when it can.
    Q_INVOKABLE QString problemaNoNome(const QString& digitado) const;
    Q_INVOKABLE QString caminhoPara(const QString& digitado) const;
    Q_INVOKABLE bool existe(const QString& digitado) const;

    // The texts of an entry's columns.
    static QString textoTamanho(qint64 bytes);
    static QString textoData(const QDateTime& momento);

    // The places to start from, in this order: Downloads, the home folder,
    // Documents, the desktop (those that exist, each once).
    static QList<LugarPasta> lugaresPadrao();

signals:
    void pastaMudou();
    void extensaoMudou();
    void carregandoMudou();
    void erroMudou();
    // A listing ended (tests wait for it).
    void listada();

private:
    void listar();
    void definirCarregando(bool v);
    void definirErro(const QString& e);

    QString _pasta;
    QString _extensao;
    bool _carregando = false;
    QString _erro;
    quint64 _geracao = 0;
    std::shared_ptr<bool> _vivo = std::make_shared<bool>(true);

    ModeloLista<EntradaPasta> _entradas;
    ModeloLista<LugarPasta> _trilha;
    ModeloLista<LugarPasta> _lugares;
};

} // namespace vallora
