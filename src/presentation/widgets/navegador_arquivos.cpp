/*
 * Backs a file chooser: it holds the open folder, its entries, the path bar and the shortcut
 * places, and judges the name typed for saving. Opening a folder sets the path and the path bar at
 * once; `listar` then reads the disk on another thread and publishes the entries when they arrive.
 * A counter drops answers that a newer listing has overtaken. The name checks combine the open
 * folder with the required extension and ask the disk at the time of the call.
 */
#include "presentation/widgets/navegador_arquivos.h"

#include "domain/models/instante.h"
#include "shared/my_preferences/futuros.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace vallora {

namespace {

// What the reading thread hands back. `legivel` tells a folder that could not be read from an
// empty one, as both come without entries.
struct Listagem {
    bool legivel = false;
    QList<EntradaPasta> entradas;
};

// Folders first, then files, each by name as a person reads it (case and
// accents aside, "2" before "10").
Listagem listarPasta(const QString& pasta, const QString& extensao) {
    Listagem r;
    QDir dir(pasta);
    if (!dir.exists() || !dir.isReadable())
        return r;
    // Hidden entries stay out because QDir lists them only when asked, and unreadable ones because
    // of the last filter.
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Readable);
    r.legivel = true;
    for (const QFileInfo& i : infos) {
        const bool ehPasta = i.isDir();
        // The extension filters files only, so that every listed folder can still be entered; an
        // empty extension lets all files through.
        if (!ehPasta && !extensao.isEmpty() &&
            !i.fileName().endsWith(extensao, Qt::CaseInsensitive))
            continue;
        r.entradas.append({i.absoluteFilePath(), i.fileName(), ehPasta, ehPasta ? 0 : i.size(),
                           i.lastModified()});
    }
    // Made anew in each call, so listings running at the same time share no collator.
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    ordem.setNumericMode(true);
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(r.entradas.begin(), r.entradas.end(),
                     [&](const EntradaPasta& a, const EntradaPasta& b) {
                         if (a.ehPasta != b.ehPasta)
                             return a.ehPasta;
                         const int c = ordem.compare(a.nome, b.nome);
                         // Names the collator holds equal, such as "Foto.txt" and "foto.txt", fall
                         // back to the plain comparison, which gives them a fixed order.
                         return c != 0 ? c < 0 : a.nome < b.nome;
                     });
    return r;
}

QString descricao(const EntradaPasta& e) {
    if (e.ehPasta)
        return QStringLiteral("Pasta ") + e.nome;
    // All three texts go in through one `arg` call, so a file name that contains "%2" is kept as
    // it is.
    return QStringLiteral("Arquivo %1, %2, modificado em %3")
        .arg(e.nome, NavegadorArquivos::textoTamanho(e.tamanho),
             NavegadorArquivos::textoData(e.modificado));
}

// Makes the path absolute and resolves "." and ".." in the text alone, without following links, so
// that two spellings of a folder compare equal: "/a/b/../c" becomes "/a/c".
QString limpo(const QString& caminho) {
    return QDir::cleanPath(QDir(caminho).absolutePath());
}

} // namespace

NavegadorArquivos::NavegadorArquivos(QObject* parent)
    : QObject(parent)
    , _entradas(
          [](const EntradaPasta& e) { return e.caminho; },
          {{"nome", [](const EntradaPasta& e) { return QVariant(e.nome); }},
           {"caminho", [](const EntradaPasta& e) { return QVariant(e.caminho); }},
           {"ehPasta", [](const EntradaPasta& e) { return QVariant(e.ehPasta); }},
           {"tamanho",
            [](const EntradaPasta& e) {
                return QVariant(e.ehPasta ? QString() : textoTamanho(e.tamanho));
            }},
           {"modificado", [](const EntradaPasta& e) { return QVariant(textoData(e.modificado)); }},
           {"descricao", [](const EntradaPasta& e) { return QVariant(descricao(e)); }}},
          this)
    , _trilha([](const LugarPasta& l) { return l.caminho; },
              {{"nome", [](const LugarPasta& l) { return QVariant(l.nome); }},
               {"caminho", [](const LugarPasta& l) { return QVariant(l.caminho); }}},
              this)
    , _lugares([](const LugarPasta& l) { return l.caminho; },
               {{"nome", [](const LugarPasta& l) { return QVariant(l.nome); }},
                {"caminho", [](const LugarPasta& l) { return QVariant(l.caminho); }},
                {"icone", [](const LugarPasta& l) { return QVariant(l.icone); }}},
               this) {
    // The places are gathered once, here; a folder created later does not join them.
    _lugares.definir(lugaresPadrao());
}

// The handler of a running listing holds its own copy of `_vivo` and tests it before touching any
// member, so the flag must be cleared here.
NavegadorArquivos::~NavegadorArquivos() {
    *_vivo = false;
}

void NavegadorArquivos::definirExtensao(const QString& extensao) {
    if (extensao == _extensao)
        return;
    _extensao = extensao;
    emit extensaoMudou();
    if (!_pasta.isEmpty())
        listar();
}

bool NavegadorArquivos::podeSubir() const {
    return !_pasta.isEmpty() && !QDir(_pasta).isRoot();
}

// Asks the disk at each call, but also depends on the last listing: a folder that could not be
// read does not count as writable.
bool NavegadorArquivos::podeGravar() const {
    const QFileInfo i(_pasta);
    return !_pasta.isEmpty() && i.isDir() && i.isWritable() && _erro.isEmpty();
}

QString NavegadorArquivos::nomePasta() const {
    if (_pasta == QDir::homePath())
        return QStringLiteral("Pasta pessoal");
    const QString nome = QFileInfo(_pasta).fileName();
    // The root has no file name, so its path stands in for it.
    return nome.isEmpty() ? _pasta : nome;
}

// False leaves the open folder as it was. True means only that the path is a folder; whether it
// can be read shows later, when the listing ends.
bool NavegadorArquivos::abrirPasta(const QString& caminho) {
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir())
        return false;
    const QString novo = limpo(caminho);
    // Opening the same folder again skips the path bar but still lists, which refreshes the
    // entries.
    if (novo != _pasta) {
        _pasta = novo;
        // The path bar: from the root (or the home folder, when inside it)
        // down to this folder.
        QList<LugarPasta> pedacos;
        const QString casa = QDir::homePath();
        QString atual = _pasta;
        // Climbs from the folder, putting each step in front of the last. With home at "/home/u",
        // "/home/u/docs" gives "Pasta pessoal", "docs", while "/media/usb" gives "/", "media",
        // "usb".
        for (;;) {
            const bool ehCasa = atual == casa;
            QString nome = ehCasa ? QStringLiteral("Pasta pessoal") : QFileInfo(atual).fileName();
            if (nome.isEmpty())
                nome = atual; // the root
            pedacos.prepend({atual, nome, {}});
            if (ehCasa || QDir(atual).isRoot())
                break;
            const QString pai = QFileInfo(atual).absolutePath();
            // A folder that is its own parent would otherwise keep the loop going forever.
            if (pai == atual)
                break;
            atual = pai;
        }
        _trilha.definir(pedacos);
        emit pastaMudou();
    }
    listar();
    return true;
}

void NavegadorArquivos::subir() {
    if (podeSubir())
        abrirPasta(QFileInfo(_pasta).absolutePath());
}

void NavegadorArquivos::recarregar() {
    if (!_pasta.isEmpty())
        listar();
}

// The first candidate that is a folder wins: the preferred one, then the places in their order,
// then the root.
void NavegadorArquivos::abrirInicial(const QString& preferida) {
    if (!preferida.isEmpty() && abrirPasta(preferida))
        return;
    for (const LugarPasta& l : _lugares.itens())
        if (abrirPasta(l.caminho))
            return;
    abrirPasta(QDir::rootPath());
}

void NavegadorArquivos::listar() {
    // If listing 4 is still running when 5 starts, the answer of 4 finds the counter at 5 and is
    // dropped; the loading flag then stays up until 5 ends.
    const quint64 geracao = ++_geracao;
    definirCarregando(true);
    QFuture<Listagem> f = terminadoAqui(
        QtConcurrent::run([p = _pasta, e = _extensao]() { return listarPasta(p, e); }));
    f.then(this, [this, geracao, vivo = _vivo](const Listagem& r) {
        // Only the newest listing is shown.
        if (!*vivo || geracao != _geracao)
            return;
        _entradas.definir(r.entradas);
        // Must come before `pastaMudou`, since `podeGravar` looks at the error.
        definirErro(r.legivel ? QString() : QStringLiteral("Não foi possível abrir esta pasta."));
        definirCarregando(false);
        emit pastaMudou(); // whether it can be written follows the listing
        emit listada();
    });
}

void NavegadorArquivos::definirCarregando(bool v) {
    if (v != _carregando) {
        _carregando = v;
        emit carregandoMudou();
    }
}

void NavegadorArquivos::definirErro(const QString& e) {
    if (e != _erro) {
        _erro = e;
        emit erroMudou();
    }
}

// With the extension ".txt", "notas" becomes "notas.txt" and "notas.TXT" stays; a blank text stays
// empty rather than becoming a bare extension.
QString NavegadorArquivos::nomeFinal(const QString& digitado) const {
    QString nome = digitado.trimmed();
    if (!nome.isEmpty() && !_extensao.isEmpty() && !nome.endsWith(_extensao, Qt::CaseInsensitive))
        nome += _extensao;
    return nome;
}

// Gives the first problem found, or an empty text. A file that already has the name is no problem
// here; `existe` answers for that.
QString NavegadorArquivos::problemaNoNome(const QString& digitado) const {
    const QString nome = digitado.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Digite um nome para o arquivo.");
    // Tested before the path is built, because a separator would make the name point to another
    // folder.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return QStringLiteral("O nome não pode ter “/” nem “\\”.");
    if (nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("Digite um nome para o arquivo.");
    const QFileInfo alvo(caminhoPara(digitado));
    if (alvo.isDir())
        return QStringLiteral("Já existe uma pasta com esse nome.");
    if (!podeGravar())
        return QStringLiteral("Não é possível salvar nesta pasta. Escolha outra.");
    return {};
}

QString NavegadorArquivos::caminhoPara(const QString& digitado) const {
    return QDir(_pasta).filePath(nomeFinal(digitado));
}

bool NavegadorArquivos::existe(const QString& digitado) const {
    // A blank name resolves to the folder itself and so gives false.
    return QFileInfo(caminhoPara(digitado)).isFile();
}

QString NavegadorArquivos::textoTamanho(qint64 bytes) {
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Without this, 1020 KB would print as "1.020 KB".
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    static const char* const unidades[] = {"KB", "MB", "GB", "TB"};
    double valor = double(bytes) / 1024.0;
    int u = 0;
    // What would print as 1024 of a unit is one of the next.
    while (valor >= 1023.5 && u < 3) {
        // 1048064 bytes are 1023.5 KB, so they move up and print as "1,0 MB". Past TB there is no
        // unit, so larger values keep growing there.
        valor /= 1024.0;
        ++u;
    }
    // One decimal below 10 and none from there on: 1536 bytes give "1,5 KB", 10240 give "10 KB".
    return br.toString(valor, 'f', valor < 10 ? 1 : 0) + QLatin1Char(' ') +
           QLatin1String(unidades[u]);
}

QString NavegadorArquivos::textoData(const QDateTime& momento) {
    if (!momento.isValid())
        return QStringLiteral("—");
    return momento.toTimeZone(FusoHorario::atual()).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QList<LugarPasta> NavegadorArquivos::lugaresPadrao() {
    QList<LugarPasta> lugares;
    const auto somar = [&](QStandardPaths::StandardLocation local, const QString& nome,
                           const QString& icone) {
        const QString caminho = QStandardPaths::writableLocation(local);
        if (caminho.isEmpty() || !QFileInfo(caminho).isDir())
            return;
        const QString c = limpo(caminho);
        // Two locations can resolve to one folder; it is then listed once, under the name that
        // came first.
        for (const LugarPasta& l : lugares)
            if (l.caminho == c)
                return;
        lugares.append({c, nome, icone});
    };
    // The order counts twice: it decides which name a shared folder keeps and which place
    // `abrirInicial` tries first.
    somar(QStandardPaths::DownloadLocation, QStringLiteral("Downloads"), QStringLiteral("download"));
    somar(QStandardPaths::HomeLocation, QStringLiteral("Pasta pessoal"), QStringLiteral("home"));
    somar(QStandardPaths::DocumentsLocation, QStringLiteral("Documentos"),
          QStringLiteral("description"));
    somar(QStandardPaths::DesktopLocation, QStringLiteral("Área de trabalho"),
          QStringLiteral("desktop_windows"));
    return lugares;
}

} // namespace vallora
