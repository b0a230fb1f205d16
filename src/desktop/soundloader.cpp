/*
 * Copies the sound module from the program's resources into an anonymous memory file, loads it
 * with dlopen through its /proc/self/fd path and calls its entry function to make a player. A
 * failing step puts its reason in error and returns null.
 */
#include "desktop/soundloader.h"

#include <QFile>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // An interrupted write is retried; zero or any other error gives up.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A partial write moves on by what was written.
        done += n;
    }
    return true;
}

} // namespace

std::unique_ptr<SoundPlayer> loadSoundPlayer(QObject* parent, QString* error)
{
    QFile resource(QStringLiteral(":/modules/dorveksound.so"));
    if (!resource.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the program carries no sound module");
        return nullptr;
    }
    const QByteArray module = resource.readAll();
    // MFD_CLOEXEC keeps the descriptor out of the programs this one starts.
    const int fd = ::memfd_create("dorveksound.so", MFD_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("memfd_create: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    if (!writeAll(fd, module)) {
        *error = QStringLiteral("writing the sound module: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        ::close(fd);
        return nullptr;
    }
    // The loader maps the file; the mapping outlives the descriptor.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    // RTLD_NOW resolves every symbol at load, so a missing one fails here and not at the first
    // sound.
    void* handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    // The module stays loaded to the end: its sounds may still be playing.
    const auto create = reinterpret_cast<SoundPlayerCreate>(::dlsym(handle, DORVEK_SOUND_ENTRY));
    if (!create) {
        *error = QStringLiteral("the sound module has no entry " DORVEK_SOUND_ENTRY);
        return nullptr;
    }
    return std::unique_ptr<SoundPlayer>(create(parent));
}
