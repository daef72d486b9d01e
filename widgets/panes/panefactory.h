#pragma once

#include <functional>

#include "widgets/panes/panecalllog.h"

class QWidget;
class CDeviceManager;
class IAddFixturesDlg;
class IChannelsWnd;
class IDMXLevelsDlg;
class IEffectsWnd;
class IFixturesWnd;
class ILiveWnd;
class IPresetsWnd;
class IProgramsWnd;
class IScenesWnd;
class IScrollSaWnd;
class IStepsWnd;

// Makes the panes of the main window, one creator per kind. Until an editor
// library registers its windows (each offers Register<Folder>Panes(factory),
// which main calls explicitly: static libraries drop self-registering
// objects), every kind makes a CStandInWnd that writes each call into
// CallLog(). Setting an empty creator returns a kind to its stand-in.
// Every pane is made with new under the given parent, which owns it.
class CPaneFactory
{
public:
    using FixturesCreator = std::function<IFixturesWnd *(QWidget *pParent)>;
    using ScenesCreator = std::function<IScenesWnd *(QWidget *pParent)>;
    using ProgramsCreator = std::function<IProgramsWnd *(QWidget *pParent)>;
    // nKind 0: the steps of the current scene, 1: of the current program.
    using StepsCreator = std::function<IStepsWnd *(int nKind, QWidget *pParent)>;
    using EffectsCreator = std::function<IEffectsWnd *(QWidget *pParent)>;
    using PresetsCreator = std::function<IPresetsWnd *(QWidget *pParent)>;
    using ChannelsCreator = std::function<IChannelsWnd *(QWidget *pParent)>;
    using LiveCreator = std::function<ILiveWnd *(QWidget *pParent)>;
    using DmxLevelsCreator = std::function<IDMXLevelsDlg *(QWidget *pParent)>;
    using ScrollSaCreator = std::function<IScrollSaWnd *(CDeviceManager &manager, QWidget *pParent)>;
    using AddFixturesDlgCreator = std::function<IAddFixturesDlg *(int nUniverseSize, QWidget *pParent)>;

    void SetFixturesCreator(FixturesCreator creator) { m_fixtures = std::move(creator); }
    void SetScenesCreator(ScenesCreator creator) { m_scenes = std::move(creator); }
    void SetProgramsCreator(ProgramsCreator creator) { m_programs = std::move(creator); }
    void SetStepsCreator(StepsCreator creator) { m_steps = std::move(creator); }
    void SetEffectsCreator(EffectsCreator creator) { m_effects = std::move(creator); }
    void SetPresetsCreator(PresetsCreator creator) { m_presets = std::move(creator); }
    void SetChannelsCreator(ChannelsCreator creator) { m_channels = std::move(creator); }
    void SetLiveCreator(LiveCreator creator) { m_live = std::move(creator); }
    void SetDmxLevelsCreator(DmxLevelsCreator creator) { m_dmxLevels = std::move(creator); }
    void SetScrollSaCreator(ScrollSaCreator creator) { m_scrollSa = std::move(creator); }
    void SetAddFixturesDlgCreator(AddFixturesDlgCreator creator) { m_addFixturesDlg = std::move(creator); }

    IFixturesWnd *CreateFixturesWnd(QWidget *pParent);
    IScenesWnd *CreateScenesWnd(QWidget *pParent);
    IProgramsWnd *CreateProgramsWnd(QWidget *pParent);
    IStepsWnd *CreateStepsWnd(int nKind, QWidget *pParent);
    IEffectsWnd *CreateEffectsWnd(QWidget *pParent);
    IPresetsWnd *CreatePresetsWnd(QWidget *pParent);
    IChannelsWnd *CreateChannelsWnd(QWidget *pParent);
    ILiveWnd *CreateLiveWnd(QWidget *pParent);
    IDMXLevelsDlg *CreateDmxLevelsDlg(QWidget *pParent);
    IScrollSaWnd *CreateScrollSaWnd(CDeviceManager &manager, QWidget *pParent);
    IAddFixturesDlg *CreateAddFixturesDlg(int nUniverseSize, QWidget *pParent);

    // What the stand-ins of this factory were asked.
    CPaneCallLog &CallLog() { return m_log; }

private:
    FixturesCreator m_fixtures;
    ScenesCreator m_scenes;
    ProgramsCreator m_programs;
    StepsCreator m_steps;
    EffectsCreator m_effects;
    PresetsCreator m_presets;
    ChannelsCreator m_channels;
    LiveCreator m_live;
    DmxLevelsCreator m_dmxLevels;
    ScrollSaCreator m_scrollSa;
    AddFixturesDlgCreator m_addFixturesDlg;
    CPaneCallLog m_log;
};
