#pragma once

class QString;

// Puts the edition's product name into a device's model or display name
// before it is shown: every "Glim Deck" becomes the product name; a text without
// one has every "GD" replaced instead. Case-sensitive, in place.
void ApplyEditionName(QString &strText);
