#include "widgets/panes/panefactory.h"

#include "widgets/panes/standinwnd.h"

namespace {

// The registered creator when there is one, else a stand-in named after
// the window it replaces.
template <typename T, typename Creator, typename... Args>
T *Make(const Creator &creator, CPaneCallLog &log, const QString &strName, QWidget *pParent, Args &&...args)
{
    // An empty std::function tests false. The extra arguments go first and the parent last,
    // matching the creator signatures, though Make itself takes the parent before them.
    if (creator)
        return creator(std::forward<Args>(args)..., pParent);
    return new CStandInWnd(strName, log, pParent);
}

} // namespace

IFixturesWnd *CPaneFactory::CreateFixturesWnd(QWidget *pParent)
{
    return Make<IFixturesWnd>(m_fixtures, m_log, QStringLiteral("CFixturesWnd"), pParent);
}

IScenesWnd *CPaneFactory::CreateScenesWnd(QWidget *pParent)
{
    return Make<IScenesWnd>(m_scenes, m_log, QStringLiteral("CScenesWnd"), pParent);
}

IProgramsWnd *CPaneFactory::CreateProgramsWnd(QWidget *pParent)
{
    return Make<IProgramsWnd>(m_programs, m_log, QStringLiteral("CProgramsWnd"), pParent);
}

IStepsWnd *CPaneFactory::CreateStepsWnd(int nKind, QWidget *pParent)
{
    // The kind is used twice: in the name, so the log tells CStepsWnd(0) from CStepsWnd(1), and as
    // the creator's first argument.
    return Make<IStepsWnd>(m_steps, m_log, QStringLiteral("CStepsWnd(%1)").arg(nKind), pParent, nKind);
}

IEffectsWnd *CPaneFactory::CreateEffectsWnd(QWidget *pParent)
{
    return Make<IEffectsWnd>(m_effects, m_log, QStringLiteral("CEffectsWnd"), pParent);
}

IPresetsWnd *CPaneFactory::CreatePresetsWnd(QWidget *pParent)
{
    return Make<IPresetsWnd>(m_presets, m_log, QStringLiteral("CPresetsWnd"), pParent);
}

IChannelsWnd *CPaneFactory::CreateChannelsWnd(QWidget *pParent)
{
    return Make<IChannelsWnd>(m_channels, m_log, QStringLiteral("CChannelsWnd"), pParent);
}

ILiveWnd *CPaneFactory::CreateLiveWnd(QWidget *pParent)
{
    return Make<ILiveWnd>(m_live, m_log, QStringLiteral("CLiveWnd"), pParent);
}

IDMXLevelsDlg *CPaneFactory::CreateDmxLevelsDlg(QWidget *pParent)
{
    return Make<IDMXLevelsDlg>(m_dmxLevels, m_log, QStringLiteral("CDMXLevelsDlg"), pParent);
}

IScrollSaWnd *CPaneFactory::CreateScrollSaWnd(CDeviceManager &manager, QWidget *pParent)
{
    return Make<IScrollSaWnd>(m_scrollSa, m_log, QStringLiteral("CScrollSaWnd"), pParent, manager);
}

IAddFixturesDlg *CPaneFactory::CreateAddFixturesDlg(int nUniverseSize, QWidget *pParent)
{
    return Make<IAddFixturesDlg>(m_addFixturesDlg, m_log, QStringLiteral("CAddFixturesDlg"), pParent, nUniverseSize);
}
