/*
 * Stores what write commands carry and gives it back to read commands, as the engine's command
 * handler. Handle asks the refuse hook first, then sends the command by its group byte to the
 * configuration or the stand-alone half. Byte 13 tells writes (0x20) from reads (0x10), and
 * whatever neither half knows returns NotHandled, which leaves it to the engine's own rules. The
 * engine must outlive this object, since the destructor still writes to it.
 */
#include "simdevicestate.h"

CSimDeviceState::CSimDeviceState(CSimDeviceEngine &engine)
    : m_engine(engine)
{
    // This replaces a handler set earlier, so an engine serves one state object at a time.
    m_engine.commandHandler = [this](const CSimDeviceEngine::CCommand &command, QByteArray &baPayload) {
        return Handle(command, baPayload);
    };
}

CSimDeviceState::~CSimDeviceState()
{
    // The handler holds a pointer to this object and must not be called once it is gone.
    m_engine.commandHandler = nullptr;
}

CSimDeviceEngine::Handled CSimDeviceState::Handle(const CSimDeviceEngine::CCommand &command, QByteArray &baPayload)
{
    if (refuse && refuse(command))
        return CSimDeviceEngine::Refused;
    switch (command.At(14)) {
    case 0x30:
        return HandleConfig(command, baPayload);
    case 0x50:
        return HandleStandAlone(command, baPayload);
    // Group 0x40 ends here too, so the engine itself answers the firmware version.
    default:
        return CSimDeviceEngine::NotHandled;
    }
}

CSimDeviceEngine::Handled CSimDeviceState::HandleConfig(const CSimDeviceEngine::CCommand &command,
                                                        QByteArray &baPayload)
{
    const unsigned char ucClass = command.At(13);
    const unsigned char ucCode = command.At(15);
    if (ucClass == 0x20) {
        switch (ucCode) {
        case 0x60:
            // The value travels in the command block; the other writes of this group take theirs
            // from the payload.
            nPortConfig = command.At(16);
            return CSimDeviceEngine::Answered;
        case 0x50:
            baSpeedWritten = command.baPayload;
            return CSimDeviceEngine::Answered;
        case 0xA0:
            baNetworkConfig = command.baPayload;
            return CSimDeviceEngine::Answered;
        case 0xB0:
            baNetworkFlag = command.baPayload;
            return CSimDeviceEngine::Answered;
        default:
            return CSimDeviceEngine::NotHandled;
        }
    }
    // The answer is a field of its own: writing a speed does not change what is read back.
    if (ucClass == 0x10 && ucCode == 0x51) {
        baPayload = baSpeedAnswer;
        return CSimDeviceEngine::Answered;
    }
    return CSimDeviceEngine::NotHandled;
}

CSimDeviceEngine::Handled CSimDeviceState::HandleStandAlone(const CSimDeviceEngine::CCommand &command,
                                                            QByteArray &baPayload)
{
    const unsigned char ucClass = command.At(13);
    // Stand-alone commands have their code at byte 20, where configuration commands use byte 15.
    const unsigned char ucCode = command.At(20);
    const int nScene = command.At(21);
    if (ucClass == 0x20) {
        switch (ucCode) {
        case 0x10:
            // Begin and end only count and switch the flag. Stored data is kept, and writes are
            // accepted outside a begin and end as well, so a test that cares about order has to
            // look at the log.
            ++nBegins;
            bWriting = true;
            break;
        case 0x80:
            ++nEnds;
            bWriting = false;
            break;
        case 0x20:
            baHeader = command.baPayload;
            break;
        case 0x30:
            baBitmap = command.baPayload;
            break;
        case 0x32:
            baClassMap = command.baPayload;
            break;
        case 0x40:
            baPairs = command.baPayload;
            break;
        case 0x50:
            sceneHeaders.insert(nScene, command.baPayload);
            break;
        case 0x60:
            sceneOptions.insert(nScene, command.baPayload);
            break;
        case 0x70:
            // The universe counts from 1 on the wire and from 0 in the key: universe 2, scene 3,
            // step 0x0104 is stored under 0x01030104. A second write to the same key replaces the
            // first.
            steps.insert(StepKey(command.At(12) - 1, nScene, (command.At(22) << 8) | command.At(23)),
                         command.baPayload);
            break;
        case 0xA0:
            baClock = command.baPayload;
            break;
        default:
            return CSimDeviceEngine::NotHandled;
        }
        return CSimDeviceEngine::Answered;
    }
    if (ucClass != 0x10)
        return CSimDeviceEngine::NotHandled;
    switch (ucCode) {
    case 0x21:
        baPayload = baHeader;
        break;
    case 0x51:
        // A scene that was never written gives an empty payload, which is still answered, with
        // length 0.
        baPayload = sceneHeaders.value(nScene);
        break;
    case 0xA1:
        baPayload = baClock;
        break;
    case 0xB0:
        // The default 0x20000 goes out as 00 02 00 00.
        baPayload.append(static_cast<char>((nMemorySize >> 24) & 0xFF));
        baPayload.append(static_cast<char>((nMemorySize >> 16) & 0xFF));
        baPayload.append(static_cast<char>((nMemorySize >> 8) & 0xFF));
        baPayload.append(static_cast<char>(nMemorySize & 0xFF));
        break;
    default:
        return CSimDeviceEngine::NotHandled;
    }
    return CSimDeviceEngine::Answered;
}
