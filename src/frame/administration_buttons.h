#pragma once

class Form;

/// Gives the form's command bar a button for each administration window (suppliers, doctors, staff ...) that is open;
/// a click brings that window to the front. Call it once: the buttons come and go by themselves.
void verwaltungsbuttonshow(Form& form);
