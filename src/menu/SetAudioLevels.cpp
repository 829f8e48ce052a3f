// No scaling or clamping between a slider and the mixer: the slider's range is the mixer's unit.
#include "menu/SetAudioLevels.h"

namespace gearbrawl {

void SetAudioLevels::SetMusicLevel(float musicLvl) {
    if (mainMixer) mainMixer->setFloat("musicVol", musicLvl);
}

void SetAudioLevels::SetSfxLevel(float sfxLevel) {
    if (mainMixer) mainMixer->setFloat("sfxVol", sfxLevel);
}

}  // namespace gearbrawl
