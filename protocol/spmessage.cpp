/*
 * Composes the protocol's datagrams as ordered JSON objects and flattens them to bytes. Each
 * public function picks a type number and, where the type carries data, a content value; Message
 * or TypeOnly wraps it and Dump writes the text. Members go out in the order they are assigned, so
 * moving an assignment changes the bytes sent. Numbers go out as given, without a range check.
 */
#include "protocol/spmessage.h"

#include "protocol/spmessagetype.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

QByteArray Dump(const json &message)
{
    // Replacing invalid UTF-8 keeps dump() from throwing on a bad name.
    const std::string strText = message.dump(-1, ' ', false, json::error_handler_t::replace);
    return QByteArray(strText.data(), static_cast<qsizetype>(strText.size()));
}

json TypeOnly(int nType)
{
    // No "content" member is added, not even an empty one.
    json message = json::object();
    message["typ"] = nType;
    return message;
}

json Message(int nType, json content)
{
    json message = json::object();
    // Assigned before "content" because the protocol gives meaning to that order.
    message["typ"] = nType;
    message["content"] = std::move(content);
    return message;
}

// Scenes and programs share this layout; only the type number around it tells them apart.
json IdContent(int nId, bool bState)
{
    json content = json::object();
    content["id"] = nId;
    content["s"] = bState;
    return content;
}

json ColorContent(const CSpMessage::Color &color)
{
    json parts = json::object();
    parts["r"] = color.nRed;
    parts["g"] = color.nGreen;
    parts["b"] = color.nBlue;
    parts["w"] = color.nWhite;
    json content = json::object();
    content["rgbw"] = color.bRgbw;
    // Here "s" carries the override flag, whereas in IdContent it carries the on/off state.
    content["s"] = color.bOverride;
    content["color"] = std::move(parts);
    return content;
}

json CommandsContent(const CSpMessage::Commands &commands)
{
    json content = json::object();
    content["bo"] = commands.bBlackout;
    content["next"] = commands.bNext;
    content["prev"] = commands.bPrev;
    content["white"] = commands.bWhite;
    content["hold"] = commands.bHold;
    content["dim"] = commands.nDim;
    content["speed"] = commands.nSpeed;
    return content;
}

json Entries(const QList<SpSceneEntry> &lstEntries)
{
    // Starting from an array makes an empty list go out as [] and not as null.
    json entries = json::array();
    for (const SpSceneEntry &entry : lstEntries) {
        json item = json::object();
        // The explicit length keeps a zero byte inside a name; a bare pointer would end the name
        // there.
        item["n"] = std::string(entry.baName.constData(), static_cast<size_t>(entry.baName.size()));
        item["id"] = entry.nId;
        item["l"] = entry.nLoop;
        item["s"] = entry.bPlaying;
        entries.push_back(std::move(item));
    }
    return entries;
}

} // namespace

QByteArray CSpMessage::KeepAlive()
{
    return Dump(TypeOnly(SpKeepAlive));
}

QByteArray CSpMessage::Refusal()
{
    return Dump(TypeOnly(SpRefused));
}

QByteArray CSpMessage::Leave()
{
    return Dump(TypeOnly(SpLeave));
}

QByteArray CSpMessage::Register()
{
    return Dump(TypeOnly(SpRegister));
}

QByteArray CSpMessage::Address(const QString &strIp)
{
    json content = json::object();
    // toStdString converts to UTF-8, the encoding the JSON library expects.
    content["ip"] = strIp.toStdString();
    return Dump(Message(SpAddress, std::move(content)));
}

QByteArray CSpMessage::Scene(int nId, bool bState)
{
    return Dump(Message(SpScene, IdContent(nId, bState)));
}

QByteArray CSpMessage::Program(int nId, bool bState)
{
    return Dump(Message(SpProgram, IdContent(nId, bState)));
}

QByteArray CSpMessage::ColorMessage(const Color &color)
{
    return Dump(Message(SpColor, ColorContent(color)));
}

QByteArray CSpMessage::CommandsMessage(const Commands &commands)
{
    return Dump(Message(SpCommands, CommandsContent(commands)));
}

QByteArray CSpMessage::Channel(int nChannel, int nUniverse, int nLevel, bool bState)
{
    json content = json::object();
    content["chan"] = nChannel;
    content["univ"] = nUniverse;
    content["level"] = nLevel;
    content["s"] = bState;
    return Dump(Message(SpChannel, std::move(content)));
}

QByteArray CSpMessage::FullState(const QList<SpSceneEntry> &lstScenes, const QList<SpSceneEntry> &lstPrograms,
                                 const Color &color, const Commands &commands)
{
    // Each part is a whole message with its own "typ" and "content". For scenes and programs the
    // inner content is a list, unlike the single object that Scene and Program send: with no
    // scenes, "scn" is {"typ":8,"content":[]}.
    json content = json::object();
    content["scn"] = Message(SpScene, Entries(lstScenes));
    content["prg"] = Message(SpProgram, Entries(lstPrograms));
    content["clr"] = Message(SpColor, ColorContent(color));
    content["cmd"] = Message(SpCommands, CommandsContent(commands));
    return Dump(Message(SpFullState, std::move(content)));
}
