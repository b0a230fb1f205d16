// The sound module: WAV files played with Qt Multimedia's QSoundEffect.
#include "desktop/soundplayer.h"

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

// Each play makes its own QSoundEffect, so sounds can overlap; the list holds guarded pointers
// because effects delete themselves.
class EffectPlayer : public SoundPlayer
{
public:
    explicit EffectPlayer(QObject* parent)
        : m_parent(parent)
    {
    }
    ~EffectPlayer() override { stopAll(); }

    bool play(const QString& wavPath, bool loop) override
    {
        // Parented to the given object, since the player itself is not a QObject.
        auto* effect = new QSoundEffect(m_parent);
        m_sounds.append(effect);
        // A sound that has played to its end, or cannot be played, goes away.
        auto started = std::make_shared<bool>(false);
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, started] {
            if (effect->isPlaying())
                *started = true;
            else if (*started)
                effect->deleteLater();
        });
        // A source that fails to load puts the effect in Error, and it removes itself.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                effect->deleteLater();
        });
        effect->setSource(QUrl::fromLocalFile(QFileInfo(wavPath).absoluteFilePath()));
        // Infinite repeats until stopAll().
        effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        effect->play();
        return true;
    }

    void stopAll() override
    {
        // The list is emptied first; effects already deleted read as null and are skipped.
        const auto sounds = std::exchange(m_sounds, {});
        for (const QPointer<QSoundEffect>& s : sounds) {
            if (s) {
                s->stop();
                s->deleteLater();
            }
        }
    }

private:
    QObject* m_parent;
    QList<QPointer<QSoundEffect>> m_sounds;
};

} // namespace

// C linkage keeps the name unmangled so the loader can find it with dlsym.
extern "C" Q_DECL_EXPORT SoundPlayer* dorvekSoundPlayerCreate(QObject* parent)
{
    return new EffectPlayer(parent);
}
