-- The planner's starter database: every table with its columns, and the rows it ships with.
-- Longs are INTEGER (32-bit), the journal position is BIGINT (64-bit), texts are TEXT of any
-- length. Names keep their brackets and blanks. A record identifier is the row key, so new
-- rows get a fresh number that is never reused.

CREATE TABLE [Address] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Personality1] INTEGER DEFAULT 0,
  [Personality2] INTEGER DEFAULT 0,
  [Personality3] INTEGER DEFAULT 0,
  [Personality4] INTEGER DEFAULT 0,
  [Personality5] INTEGER DEFAULT 0,
  [SortValu ] INTEGER DEFAULT 0,
  [First Name] TEXT,
  [Last Name] TEXT,
  [Phone] TEXT,
  [Address] TEXT,
  [EMail] TEXT,
  [BF Status] TEXT,
  [Summary] TEXT,
  [Street Address] TEXT,
  [State Name] TEXT,
  [City Name] TEXT,
  [Zip Code] TEXT,
  [Apartment Number] TEXT,
  [Default EMail] TEXT,
  [Position] TEXT,
  [Organization] TEXT,
  [Middle Name] TEXT,
  [Beeper] TEXT,
  [Cellular] TEXT,
  [Work] TEXT
);

CREATE TABLE [Journal] (
  [ID] INTEGER DEFAULT 0,
  [Day] TEXT,
  [Heading] TEXT,
  [Entry Preview] TEXT,
  [DayIndex] INTEGER DEFAULT 0,
  [MonthIndex] INTEGER DEFAULT 0,
  [Year] INTEGER DEFAULT 0,
  [AutoIden] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Size] INTEGER DEFAULT 0,
  [Posi] BIGINT DEFAULT 0
);
CREATE INDEX [Journal Day] ON [Journal] ([Year], [MonthIndex], [DayIndex]);

CREATE TABLE [Tasks] (
  [AutoIden] INTEGER PRIMARY KEY AUTOINCREMENT,
  [TaskTypeID] INTEGER DEFAULT 0,
  [StartDate] INTEGER DEFAULT 0,
  [TaskIden] INTEGER DEFAULT 0,
  [Reminder] INTEGER DEFAULT 0,
  [RmndDate] INTEGER DEFAULT 0,
  [TaskName] TEXT,
  [Status] TEXT,
  [Location] TEXT,
  [Notes] TEXT,
  [StartTime] TEXT,
  [EndTime] TEXT,
  [ReminderTime] TEXT,
  [ReminderSound] TEXT,
  [ReminderText] TEXT
);
CREATE INDEX [Tasks Day] ON [Tasks] ([StartDate]);

CREATE TABLE [Calendar Sounds] (
  [Month] TEXT,
  [MonthChar] TEXT,
  [MonthIndex] INTEGER DEFAULT 0,
  [SoundFile] TEXT
);

CREATE TABLE [Personal Profile Questions] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Question] TEXT,
  [Type] INTEGER DEFAULT 0,
  [Used] INTEGER DEFAULT 0,
  [Handle] INTEGER DEFAULT 0
);

CREATE TABLE [VrelFacts] (
  [VrelFact] TEXT,
  [VrelMonth] INTEGER DEFAULT 0,
  [VrelDay] INTEGER DEFAULT 0,
  [VrelSond] INTEGER DEFAULT 0
);
CREATE INDEX [VrelFacts Day] ON [VrelFacts] ([VrelMonth], [VrelDay]);

CREATE TABLE [DailyQuestion] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Ques1 Part1] TEXT,
  [Ques2 Part1] TEXT,
  [Ques3 Part1] TEXT,
  [Ques4 Part1] TEXT,
  [Ques5 Part1] TEXT,
  [Ques6 Part1] TEXT,
  [Ques7 Part1] TEXT,
  [DayIndex] INTEGER DEFAULT 0,
  [MonthIndex] INTEGER DEFAULT 0,
  [YearIndex] INTEGER DEFAULT 0,
  [DefaultQuestion] INTEGER DEFAULT 0
);
CREATE INDEX [DailyQuestion Day] ON [DailyQuestion] ([YearIndex], [MonthIndex], [DayIndex]);

CREATE TABLE [Password] (
  [ID] INTEGER PRIMARY KEY,
  [DefaultDailyQuestion] INTEGER DEFAULT -1,
  [PassWord] TEXT,
  [Hint] TEXT,
  [Hint Ansr] TEXT,
  [Password Set] INTEGER DEFAULT 0,
  [Journal Clean] INTEGER DEFAULT 0,
  [Remember Password] INTEGER DEFAULT 0
);

-- No password before the first run: the password dialog then asks for a new one.
INSERT INTO [Password] VALUES (1, -1, NULL, NULL, NULL, 0, 0, 0);

-- One row a month; nothing in the program reads them.
INSERT INTO [Calendar Sounds] VALUES ('January', 'Jan', 1, 'Month01.wav');
INSERT INTO [Calendar Sounds] VALUES ('February', 'Feb', 2, 'Month02.wav');
INSERT INTO [Calendar Sounds] VALUES ('March', 'Mar', 3, 'Month03.wav');
INSERT INTO [Calendar Sounds] VALUES ('April', 'Apr', 4, 'Month04.wav');
INSERT INTO [Calendar Sounds] VALUES ('May', 'May', 5, 'Month05.wav');
INSERT INTO [Calendar Sounds] VALUES ('June', 'Jun', 6, 'Month06.wav');
INSERT INTO [Calendar Sounds] VALUES ('July', 'Jul', 7, 'Month07.wav');
INSERT INTO [Calendar Sounds] VALUES ('August', 'Aug', 8, 'Month08.wav');
INSERT INTO [Calendar Sounds] VALUES ('September', 'Sep', 9, 'Month09.wav');
INSERT INTO [Calendar Sounds] VALUES ('October', 'Oct', 10, 'Month10.wav');
INSERT INTO [Calendar Sounds] VALUES ('November', 'Nov', 11, 'Month11.wav');
INSERT INTO [Calendar Sounds] VALUES ('December', 'Dec', 12, 'Month12.wav');

-- Profile questions, four of each page type 1 to 5. The picture of a question is the file
-- named by its ID ("01.bmp" .. "20.bmp"); Handle is the voice line that asks it.
INSERT INTO [Personal Profile Questions] VALUES (1, 'Do you like mornings better than evenings?', 1, 0, 601);
INSERT INTO [Personal Profile Questions] VALUES (2, 'Would you rather have pizza than pancakes?', 1, 0, 602);
INSERT INTO [Personal Profile Questions] VALUES (3, 'Do you like cats more than dogs?', 1, 0, 603);
INSERT INTO [Personal Profile Questions] VALUES (4, 'Is summer your favourite season?', 1, 0, 604);
INSERT INTO [Personal Profile Questions] VALUES (5, 'Do you make your bed every morning?', 2, 0, 605);
INSERT INTO [Personal Profile Questions] VALUES (6, 'Do you read before you go to sleep?', 2, 0, 606);
INSERT INTO [Personal Profile Questions] VALUES (7, 'Do you sing in the shower?', 2, 0, 607);
INSERT INTO [Personal Profile Questions] VALUES (8, 'Do you eat breakfast every day?', 2, 0, 608);
INSERT INTO [Personal Profile Questions] VALUES (9, 'Would you like to travel into space one day?', 3, 0, 609);
INSERT INTO [Personal Profile Questions] VALUES (10, 'Would you like to live by the sea?', 3, 0, 610);
INSERT INTO [Personal Profile Questions] VALUES (11, 'Would you like to learn a musical instrument?', 3, 0, 611);
INSERT INTO [Personal Profile Questions] VALUES (12, 'Would you like to write a book?', 3, 0, 612);
INSERT INTO [Personal Profile Questions] VALUES (13, 'Do you like big parties more than small get-togethers?', 4, 0, 613);
INSERT INTO [Personal Profile Questions] VALUES (14, 'Do you remember all your friends'' birthdays?', 4, 0, 614);
INSERT INTO [Personal Profile Questions] VALUES (15, 'Do you like telling jokes?', 4, 0, 615);
INSERT INTO [Personal Profile Questions] VALUES (16, 'Do you enjoy meeting new people?', 4, 0, 616);
INSERT INTO [Personal Profile Questions] VALUES (17, 'Have you ever climbed a mountain?', 5, 0, 617);
INSERT INTO [Personal Profile Questions] VALUES (18, 'Would you try a food you have never heard of?', 5, 0, 618);
INSERT INTO [Personal Profile Questions] VALUES (19, 'Do you like roller coasters?', 5, 0, 619);
INSERT INTO [Personal Profile Questions] VALUES (20, 'Would you go camping in the wild?', 5, 0, 620);

-- A fact for every day of the year, 29 February included. VrelSond counts the days from
-- 1 January (0) to 31 December (365); the fact's voice line is VrelSond + 200.

-- January
INSERT INTO [VrelFacts] VALUES ('January is named after Janus, the Roman god of doors and beginnings, who had two faces.', 1, 1, 0);
INSERT INTO [VrelFacts] VALUES ('Honey found in ancient Egyptian tombs was still good to eat after thousands of years.', 1, 2, 1);
INSERT INTO [VrelFacts] VALUES ('Octopuses have three hearts and blue blood.', 1, 3, 2);
INSERT INTO [VrelFacts] VALUES ('A group of flamingos is called a flamboyance.', 1, 4, 3);
INSERT INTO [VrelFacts] VALUES ('Sea otters often hold paws while they sleep so they don''t drift apart.', 1, 5, 4);
INSERT INTO [VrelFacts] VALUES ('Bananas are berries, but strawberries are not.', 1, 6, 5);
INSERT INTO [VrelFacts] VALUES ('A day on Venus lasts longer than a whole year on Venus.', 1, 7, 6);
INSERT INTO [VrelFacts] VALUES ('The Eiffel Tower grows several centimetres taller in summer, when the heat makes its iron expand.', 1, 8, 7);
INSERT INTO [VrelFacts] VALUES ('Sharks were swimming in the oceans long before the first trees grew on land.', 1, 9, 8);
INSERT INTO [VrelFacts] VALUES ('Butterflies taste with their feet.', 1, 10, 9);
INSERT INTO [VrelFacts] VALUES ('A bolt of lightning is about five times hotter than the surface of the Sun.', 1, 11, 10);
INSERT INTO [VrelFacts] VALUES ('Koalas can sleep up to 20 hours a day.', 1, 12, 11);
INSERT INTO [VrelFacts] VALUES ('A hummingbird''s heart can beat more than 1,000 times a minute.', 1, 13, 12);
INSERT INTO [VrelFacts] VALUES ('The shortest war on record, between Britain and Zanzibar in 1896, lasted under an hour.', 1, 14, 13);
INSERT INTO [VrelFacts] VALUES ('Wombats leave cube-shaped droppings.', 1, 15, 14);
INSERT INTO [VrelFacts] VALUES ('Mount Everest grows a few millimetres taller every year.', 1, 16, 15);
INSERT INTO [VrelFacts] VALUES ('The blue whale is the largest animal known to have ever lived.', 1, 17, 16);
INSERT INTO [VrelFacts] VALUES ('An ostrich''s eye is bigger than its brain.', 1, 18, 17);
INSERT INTO [VrelFacts] VALUES ('Snow looks white, but each ice crystal in it is clear.', 1, 19, 18);
INSERT INTO [VrelFacts] VALUES ('There are more possible games of chess than atoms in the observable universe.', 1, 20, 19);
INSERT INTO [VrelFacts] VALUES ('The Moon drifts about 3.8 centimetres farther away from Earth every year.', 1, 21, 20);
INSERT INTO [VrelFacts] VALUES ('A teaspoon of neutron star would weigh about as much as a mountain.', 1, 22, 21);
INSERT INTO [VrelFacts] VALUES ('Nearly all penguins live in the Southern Hemisphere.', 1, 23, 22);
INSERT INTO [VrelFacts] VALUES ('Polar bears have black skin under their white-looking fur.', 1, 24, 23);
INSERT INTO [VrelFacts] VALUES ('Venus is the hottest planet in our solar system, even though Mercury is closer to the Sun.', 1, 25, 24);
INSERT INTO [VrelFacts] VALUES ('Jupiter spins so fast that its day lasts less than ten hours.', 1, 26, 25);
INSERT INTO [VrelFacts] VALUES ('Saturn is so light for its size that it would float in a big enough bathtub.', 1, 27, 26);
INSERT INTO [VrelFacts] VALUES ('The Great Wall of China cannot be seen with the naked eye from the Moon.', 1, 28, 27);
INSERT INTO [VrelFacts] VALUES ('Koala fingerprints look so much like ours that they are hard to tell apart.', 1, 29, 28);
INSERT INTO [VrelFacts] VALUES ('Babies are born with around 300 bones; adults have 206.', 1, 30, 29);
INSERT INTO [VrelFacts] VALUES ('The smallest bone in your body is the stirrup, deep inside your ear.', 1, 31, 30);

-- February
INSERT INTO [VrelFacts] VALUES ('February is the only month that can pass without a full moon.', 2, 1, 31);
INSERT INTO [VrelFacts] VALUES ('For its size, the jaw muscle is one of the strongest muscles in the body.', 2, 2, 32);
INSERT INTO [VrelFacts] VALUES ('Your stomach gives itself a new lining every few days.', 2, 3, 33);
INSERT INTO [VrelFacts] VALUES ('Tigers have striped skin, not just striped fur.', 2, 4, 34);
INSERT INTO [VrelFacts] VALUES ('A snail''s tongue is covered with thousands of tiny teeth.', 2, 5, 35);
INSERT INTO [VrelFacts] VALUES ('Crows can recognise individual human faces and remember them for years.', 2, 6, 36);
INSERT INTO [VrelFacts] VALUES ('Elephants can sense far-off rumbles through the soles of their feet.', 2, 7, 37);
INSERT INTO [VrelFacts] VALUES ('Dolphins call each other by signature whistles, a little like names.', 2, 8, 38);
INSERT INTO [VrelFacts] VALUES ('Most cats have five toes on each front paw and four on each back paw.', 2, 9, 39);
INSERT INTO [VrelFacts] VALUES ('Every dog''s nose has its own pattern of ridges, like a fingerprint.', 2, 10, 40);
INSERT INTO [VrelFacts] VALUES ('A giraffe''s tongue can be about half a metre long.', 2, 11, 41);
INSERT INTO [VrelFacts] VALUES ('Giraffes have seven bones in their neck, the same number as people.', 2, 12, 42);
INSERT INTO [VrelFacts] VALUES ('Starfish have no brain and no blood.', 2, 13, 43);
INSERT INTO [VrelFacts] VALUES ('Jellyfish have drifted through the oceans for more than 500 million years.', 2, 14, 44);
INSERT INTO [VrelFacts] VALUES ('A group of owls is called a parliament.', 2, 15, 45);
INSERT INTO [VrelFacts] VALUES ('A group of crows is called a murder.', 2, 16, 46);
INSERT INTO [VrelFacts] VALUES ('Hippos make a reddish ooze that works like a natural sunscreen.', 2, 17, 47);
INSERT INTO [VrelFacts] VALUES ('Horses can doze standing up, locking their legs so they don''t fall over.', 2, 18, 48);
INSERT INTO [VrelFacts] VALUES ('Kangaroos find it very hard to move backwards.', 2, 19, 49);
INSERT INTO [VrelFacts] VALUES ('The platypus is a mammal that lays eggs.', 2, 20, 50);
INSERT INTO [VrelFacts] VALUES ('Bats are the only mammals that can truly fly.', 2, 21, 51);
INSERT INTO [VrelFacts] VALUES ('Honeybees tell each other where flowers are with a waggle dance.', 2, 22, 52);
INSERT INTO [VrelFacts] VALUES ('Ants can lift many times their own body weight.', 2, 23, 53);
INSERT INTO [VrelFacts] VALUES ('Some turtles can take in oxygen through their rear end while resting underwater.', 2, 24, 54);
INSERT INTO [VrelFacts] VALUES ('The Atlantic Ocean grows a few centimetres wider every year.', 2, 25, 55);
INSERT INTO [VrelFacts] VALUES ('The Pacific is the largest and deepest ocean on Earth.', 2, 26, 56);
INSERT INTO [VrelFacts] VALUES ('The Mariana Trench is deeper than Mount Everest is tall.', 2, 27, 57);
INSERT INTO [VrelFacts] VALUES ('Antarctica is the largest desert in the world: it gets very little rain or snow.', 2, 28, 58);
INSERT INTO [VrelFacts] VALUES ('People born on 29 February celebrate their real birthday only once every four years.', 2, 29, 59);

-- March
INSERT INTO [VrelFacts] VALUES ('March is named after Mars, the Roman god of war.', 3, 1, 60);
INSERT INTO [VrelFacts] VALUES ('Russia stretches across eleven time zones.', 3, 2, 61);
INSERT INTO [VrelFacts] VALUES ('Canada has more lakes than the rest of the world put together.', 3, 3, 62);
INSERT INTO [VrelFacts] VALUES ('Australia is wider from east to west than the Moon is across.', 3, 4, 63);
INSERT INTO [VrelFacts] VALUES ('The Sahara is almost as big as the whole United States.', 3, 5, 64);
INSERT INTO [VrelFacts] VALUES ('The Amazon carries more water to the sea than any other river.', 3, 6, 65);
INSERT INTO [VrelFacts] VALUES ('Lake Baikal in Siberia is the deepest lake in the world.', 3, 7, 66);
INSERT INTO [VrelFacts] VALUES ('The Dead Sea is so salty that people float on it without trying.', 3, 8, 67);
INSERT INTO [VrelFacts] VALUES ('Fossils of sea creatures have been found near the top of Mount Everest.', 3, 9, 68);
INSERT INTO [VrelFacts] VALUES ('Hawaii creeps a few centimetres closer to Japan every year.', 3, 10, 69);
INSERT INTO [VrelFacts] VALUES ('The Sun holds more than 99 percent of all the mass in our solar system.', 3, 11, 70);
INSERT INTO [VrelFacts] VALUES ('Sunlight takes about eight minutes to reach the Earth.', 3, 12, 71);
INSERT INTO [VrelFacts] VALUES ('A year on Mercury lasts just 88 Earth days.', 3, 13, 72);
INSERT INTO [VrelFacts] VALUES ('Mars has the tallest volcano in the solar system, Olympus Mons.', 3, 14, 73);
INSERT INTO [VrelFacts] VALUES ('Mars looks red because its dust is full of iron oxide, better known as rust.', 3, 15, 74);
INSERT INTO [VrelFacts] VALUES ('The planet Neptune was found by mathematics before anyone saw it through a telescope.', 3, 16, 75);
INSERT INTO [VrelFacts] VALUES ('Uranus spins lying on its side.', 3, 17, 76);
INSERT INTO [VrelFacts] VALUES ('Footprints on the Moon can last for millions of years, because there is no wind to blow them away.', 3, 18, 77);
INSERT INTO [VrelFacts] VALUES ('There is no sound in space, because there is no air to carry it.', 3, 19, 78);
INSERT INTO [VrelFacts] VALUES ('The International Space Station goes around the Earth about every 90 minutes.', 3, 20, 79);
INSERT INTO [VrelFacts] VALUES ('Astronauts grow a few centimetres taller in space, and shrink back on Earth.', 3, 21, 80);
INSERT INTO [VrelFacts] VALUES ('A comet''s tail always points away from the Sun.', 3, 22, 81);
INSERT INTO [VrelFacts] VALUES ('Stars twinkle because the air above us is always moving.', 3, 23, 82);
INSERT INTO [VrelFacts] VALUES ('Our galaxy, the Milky Way, holds hundreds of billions of stars.', 3, 24, 83);
INSERT INTO [VrelFacts] VALUES ('Halley''s Comet comes back to our skies about every 76 years.', 3, 25, 84);
INSERT INTO [VrelFacts] VALUES ('Water is the only common substance found naturally as a solid, a liquid and a gas.', 3, 26, 85);
INSERT INTO [VrelFacts] VALUES ('Glass is made mostly from melted sand.', 3, 27, 86);
INSERT INTO [VrelFacts] VALUES ('Diamonds are made of carbon, the same element as the graphite in pencils.', 3, 28, 87);
INSERT INTO [VrelFacts] VALUES ('Gold is so soft it can be hammered into sheets thinner than a hair.', 3, 29, 88);
INSERT INTO [VrelFacts] VALUES ('Sound travels faster through helium than through air, which makes voices sound squeaky.', 3, 30, 89);
INSERT INTO [VrelFacts] VALUES ('A rainbow is really a full circle; from the ground we only see part of it.', 3, 31, 90);

-- April
INSERT INTO [VrelFacts] VALUES ('April may take its name from a Latin word meaning to open, as buds do in spring.', 4, 1, 91);
INSERT INTO [VrelFacts] VALUES ('Lightning strikes somewhere on Earth dozens of times every second.', 4, 2, 92);
INSERT INTO [VrelFacts] VALUES ('Thunder is the sound of air bursting outwards when lightning heats it.', 4, 3, 93);
INSERT INTO [VrelFacts] VALUES ('Count the seconds between lightning and thunder and divide by three to get the distance in kilometres.', 4, 4, 94);
INSERT INTO [VrelFacts] VALUES ('Falling raindrops are shaped more like hamburger buns than teardrops.', 4, 5, 95);
INSERT INTO [VrelFacts] VALUES ('No two snowflakes have ever been found to be exactly alike.', 4, 6, 96);
INSERT INTO [VrelFacts] VALUES ('In English, Earth is the only planet not named after a god.', 4, 7, 97);
INSERT INTO [VrelFacts] VALUES ('The Earth is not a perfect ball; it bulges a little at the equator.', 4, 8, 98);
INSERT INTO [VrelFacts] VALUES ('The centre of the Earth is about as hot as the surface of the Sun.', 4, 9, 99);
INSERT INTO [VrelFacts] VALUES ('The oceans hold about 97 percent of all the water on Earth.', 4, 10, 100);
INSERT INTO [VrelFacts] VALUES ('Young sunflowers turn to follow the Sun across the sky.', 4, 11, 101);
INSERT INTO [VrelFacts] VALUES ('Some kinds of bamboo can grow almost a metre in a single day.', 4, 12, 102);
INSERT INTO [VrelFacts] VALUES ('A big oak tree can drop thousands of acorns in one autumn.', 4, 13, 103);
INSERT INTO [VrelFacts] VALUES ('Some bristlecone pines in California are more than 4,000 years old.', 4, 14, 104);
INSERT INTO [VrelFacts] VALUES ('To a botanist, tomatoes and cucumbers are fruits.', 4, 15, 105);
INSERT INTO [VrelFacts] VALUES ('Peanuts are not nuts; they are legumes, like peas and beans.', 4, 16, 106);
INSERT INTO [VrelFacts] VALUES ('A pineapple takes about two years to grow.', 4, 17, 107);
INSERT INTO [VrelFacts] VALUES ('Apples float because about a quarter of an apple is air.', 4, 18, 108);
INSERT INTO [VrelFacts] VALUES ('Carrots used to be mostly purple or yellow before orange ones became popular.', 4, 19, 109);
INSERT INTO [VrelFacts] VALUES ('Vanilla comes from the pod of an orchid.', 4, 20, 110);
INSERT INTO [VrelFacts] VALUES ('Cinnamon is the dried inner bark of a tree.', 4, 21, 111);
INSERT INTO [VrelFacts] VALUES ('Chocolate is made from the seeds of the cacao tree.', 4, 22, 112);
INSERT INTO [VrelFacts] VALUES ('A strawberry wears its seeds on the outside, about 200 of them.', 4, 23, 113);
INSERT INTO [VrelFacts] VALUES ('Almonds are the seeds of a fruit related to peaches and cherries.', 4, 24, 114);
INSERT INTO [VrelFacts] VALUES ('Rice is the main food of more than half of the people in the world.', 4, 25, 115);
INSERT INTO [VrelFacts] VALUES ('The potato was the first vegetable grown in space, in 1995.', 4, 26, 116);
INSERT INTO [VrelFacts] VALUES ('Popcorn pops because the water inside each kernel turns to steam.', 4, 27, 117);
INSERT INTO [VrelFacts] VALUES ('Bees make honey from the nectar of flowers.', 4, 28, 118);
INSERT INTO [VrelFacts] VALUES ('Cashews grow hanging from the bottom of a fruit called the cashew apple.', 4, 29, 119);
INSERT INTO [VrelFacts] VALUES ('Avocados only start to ripen after they are picked.', 4, 30, 120);

-- May
INSERT INTO [VrelFacts] VALUES ('May is thought to be named after Maia, a Roman goddess of growing things.', 5, 1, 121);
INSERT INTO [VrelFacts] VALUES ('Broccoli, cabbage and cauliflower were all bred from one wild plant.', 5, 2, 122);
INSERT INTO [VrelFacts] VALUES ('Black pepper was once so precious that it was used as money.', 5, 3, 123);
INSERT INTO [VrelFacts] VALUES ('It takes about 40 litres of maple sap to make one litre of maple syrup.', 5, 4, 124);
INSERT INTO [VrelFacts] VALUES ('People have been making cheese for thousands of years.', 5, 5, 125);
INSERT INTO [VrelFacts] VALUES ('In the 1830s, ketchup was sold as a medicine.', 5, 6, 126);
INSERT INTO [VrelFacts] VALUES ('The sandwich is named after the Earl of Sandwich.', 5, 7, 127);
INSERT INTO [VrelFacts] VALUES ('Ice cream cones became popular at the 1904 World''s Fair in St. Louis.', 5, 8, 128);
INSERT INTO [VrelFacts] VALUES ('Pizza Margherita is said to be named after a queen of Italy.', 5, 9, 129);
INSERT INTO [VrelFacts] VALUES ('Carrots are full of beta-carotene, which the body turns into vitamin A for the eyes.', 5, 10, 130);
INSERT INTO [VrelFacts] VALUES ('Chilli peppers get their heat from a substance called capsaicin.', 5, 11, 131);
INSERT INTO [VrelFacts] VALUES ('Bread rises because yeast makes tiny bubbles of carbon dioxide.', 5, 12, 132);
INSERT INTO [VrelFacts] VALUES ('Lettuce belongs to the daisy family.', 5, 13, 133);
INSERT INTO [VrelFacts] VALUES ('The kiwi fruit was named after New Zealand''s kiwi bird.', 5, 14, 134);
INSERT INTO [VrelFacts] VALUES ('Oranges grown in hot tropical places often stay green even when ripe.', 5, 15, 135);
INSERT INTO [VrelFacts] VALUES ('The durian fruit smells so strong that some hotels ban it.', 5, 16, 136);
INSERT INTO [VrelFacts] VALUES ('Watermelons are more than 90 percent water.', 5, 17, 137);
INSERT INTO [VrelFacts] VALUES ('Ripe cranberries bounce.', 5, 18, 138);
INSERT INTO [VrelFacts] VALUES ('Nutmeg and mace are two spices that come from the same fruit.', 5, 19, 139);
INSERT INTO [VrelFacts] VALUES ('Saffron, picked from crocus flowers, is the most expensive spice by weight.', 5, 20, 140);
INSERT INTO [VrelFacts] VALUES ('Your heart beats about 100,000 times a day.', 5, 21, 141);
INSERT INTO [VrelFacts] VALUES ('Laid end to end, your blood vessels would wrap around the Earth more than once.', 5, 22, 142);
INSERT INTO [VrelFacts] VALUES ('You blink about 15 to 20 times a minute.', 5, 23, 143);
INSERT INTO [VrelFacts] VALUES ('Your skin sheds tiny flakes all day, every day.', 5, 24, 144);
INSERT INTO [VrelFacts] VALUES ('Fingernails grow faster than toenails.', 5, 25, 145);
INSERT INTO [VrelFacts] VALUES ('The skin is the body''s largest organ.', 5, 26, 146);
INSERT INTO [VrelFacts] VALUES ('The brain uses about a fifth of all the energy your body burns.', 5, 27, 147);
INSERT INTO [VrelFacts] VALUES ('Laughter is catching: hearing someone laugh makes you more likely to laugh too.', 5, 28, 148);
INSERT INTO [VrelFacts] VALUES ('Hair grows about a centimetre a month.', 5, 29, 149);
INSERT INTO [VrelFacts] VALUES ('Your tongue print is as unique as your fingerprints.', 5, 30, 150);
INSERT INTO [VrelFacts] VALUES ('Try it: you cannot hum while holding your nose closed.', 5, 31, 151);

-- June
INSERT INTO [VrelFacts] VALUES ('June is named after Juno, the Roman queen of the gods.', 6, 1, 152);
INSERT INTO [VrelFacts] VALUES ('The clear front of your eye, the cornea, has no blood vessels at all.', 6, 2, 153);
INSERT INTO [VrelFacts] VALUES ('Your left lung is a little smaller than your right one, to make room for your heart.', 6, 3, 154);
INSERT INTO [VrelFacts] VALUES ('Tooth enamel is the hardest substance in the human body.', 6, 4, 155);
INSERT INTO [VrelFacts] VALUES ('People spend about a third of their lives asleep.', 6, 5, 156);
INSERT INTO [VrelFacts] VALUES ('Yawns are catching, even between people and their dogs.', 6, 6, 157);
INSERT INTO [VrelFacts] VALUES ('Goosebumps come from ancestors whose fur stood up to keep them warm.', 6, 7, 158);
INSERT INTO [VrelFacts] VALUES ('About a quarter of all your bones are in your feet.', 6, 8, 159);
INSERT INTO [VrelFacts] VALUES ('The human eye can tell apart about a million colours.', 6, 9, 160);
INSERT INTO [VrelFacts] VALUES ('The word alphabet comes from alpha and beta, the first two letters of the Greek alphabet.', 6, 10, 161);
INSERT INTO [VrelFacts] VALUES ('The dot over a small i or j is called a tittle.', 6, 11, 162);
INSERT INTO [VrelFacts] VALUES ('The little word set has more meanings than almost any other word in English.', 6, 12, 163);
INSERT INTO [VrelFacts] VALUES ('The sentence "The quick brown fox jumps over the lazy dog" uses every letter of the alphabet.', 6, 13, 164);
INSERT INTO [VrelFacts] VALUES ('The word robot comes from a Czech word for hard work.', 6, 14, 165);
INSERT INTO [VrelFacts] VALUES ('Hello only became a common greeting after the telephone arrived.', 6, 15, 166);
INSERT INTO [VrelFacts] VALUES ('The ampersand, &, started life as the Latin word et, which means and.', 6, 16, 167);
INSERT INTO [VrelFacts] VALUES ('Dinosaur means terrible lizard in Greek.', 6, 17, 168);
INSERT INTO [VrelFacts] VALUES ('The word muscle comes from a Latin word meaning little mouse.', 6, 18, 169);
INSERT INTO [VrelFacts] VALUES ('A palindrome reads the same backwards, like racecar or level.', 6, 19, 170);
INSERT INTO [VrelFacts] VALUES ('More than 7,000 languages are spoken in the world today.', 6, 20, 171);
INSERT INTO [VrelFacts] VALUES ('In the north, the longest day of the year falls around 21 June.', 6, 21, 172);
INSERT INTO [VrelFacts] VALUES ('Mandarin Chinese has more native speakers than any other language.', 6, 22, 173);
INSERT INTO [VrelFacts] VALUES ('"Go!" is a complete sentence in English.', 6, 23, 174);
INSERT INTO [VrelFacts] VALUES ('Rhythms is one of the longest English words without the vowels a, e, i, o or u.', 6, 24, 175);
INSERT INTO [VrelFacts] VALUES ('Bookkeeper has three pairs of double letters in a row.', 6, 25, 176);
INSERT INTO [VrelFacts] VALUES ('Goodbye comes from the old farewell "God be with ye".', 6, 26, 177);
INSERT INTO [VrelFacts] VALUES ('The Hawaiian alphabet has only twelve letters, plus a mark for a glottal stop.', 6, 27, 178);
INSERT INTO [VrelFacts] VALUES ('The name Canada probably comes from an Iroquoian word meaning village.', 6, 28, 179);
INSERT INTO [VrelFacts] VALUES ('OK started in 1839 as a joke spelling of "oll korrect".', 6, 29, 180);
INSERT INTO [VrelFacts] VALUES ('In English, pineapple once meant a pine cone.', 6, 30, 181);

-- July
INSERT INTO [VrelFacts] VALUES ('July is named after Julius Caesar, who was born in that month.', 7, 1, 182);
INSERT INTO [VrelFacts] VALUES ('Ada Lovelace wrote what is often called the first computer program, in the 1840s.', 7, 2, 183);
INSERT INTO [VrelFacts] VALUES ('The oldest photograph that still exists was taken in the 1820s and needed hours of light.', 7, 3, 184);
INSERT INTO [VrelFacts] VALUES ('Paper was invented in China about 2,000 years ago.', 7, 4, 185);
INSERT INTO [VrelFacts] VALUES ('Johannes Gutenberg built his printing press with movable metal type around 1440.', 7, 5, 186);
INSERT INTO [VrelFacts] VALUES ('Bubble wrap was first meant to be a textured wallpaper.', 7, 6, 187);
INSERT INTO [VrelFacts] VALUES ('The first toothbrushes with bristles were made in China.', 7, 7, 188);
INSERT INTO [VrelFacts] VALUES ('The Wright brothers'' first powered flight, in 1903, lasted just 12 seconds.', 7, 8, 189);
INSERT INTO [VrelFacts] VALUES ('After it was invented, the zipper took decades to catch on.', 7, 9, 190);
INSERT INTO [VrelFacts] VALUES ('Velcro was inspired by burrs that stuck to a dog''s fur after a walk.', 7, 10, 191);
INSERT INTO [VrelFacts] VALUES ('The microwave oven was invented after a chocolate bar melted near a radar set.', 7, 11, 192);
INSERT INTO [VrelFacts] VALUES ('The first email was sent in 1971.', 7, 12, 193);
INSERT INTO [VrelFacts] VALUES ('The Eiffel Tower was only meant to stand for 20 years.', 7, 13, 194);
INSERT INTO [VrelFacts] VALUES ('The Statue of Liberty was a gift from France to the United States.', 7, 14, 195);
INSERT INTO [VrelFacts] VALUES ('The Statue of Liberty was a shiny copper colour before it weathered to green.', 7, 15, 196);
INSERT INTO [VrelFacts] VALUES ('The pyramids of Giza were already ancient when the Roman Empire began.', 7, 16, 197);
INSERT INTO [VrelFacts] VALUES ('Cleopatra lived closer in time to the Moon landing than to the building of the Great Pyramid.', 7, 17, 198);
INSERT INTO [VrelFacts] VALUES ('The ancient Olympic Games began in Greece nearly 2,800 years ago.', 7, 18, 199);
INSERT INTO [VrelFacts] VALUES ('The first modern Olympic Games were held in Athens in 1896.', 7, 19, 200);
INSERT INTO [VrelFacts] VALUES ('Roman numerals have no symbol for zero.', 7, 20, 201);
INSERT INTO [VrelFacts] VALUES ('The zero we write today was developed by mathematicians in India.', 7, 21, 202);
INSERT INTO [VrelFacts] VALUES ('The Hubble Space Telescope has been taking pictures of space since 1990.', 7, 22, 203);
INSERT INTO [VrelFacts] VALUES ('Neil Armstrong and Buzz Aldrin walked on the Moon in July 1969.', 7, 23, 204);
INSERT INTO [VrelFacts] VALUES ('Sputnik, the first artificial satellite, went into orbit in 1957.', 7, 24, 205);
INSERT INTO [VrelFacts] VALUES ('Alexander Graham Bell made the first telephone call in 1876.', 7, 25, 206);
INSERT INTO [VrelFacts] VALUES ('A light bulb in a California fire station has been glowing almost without a break since 1901.', 7, 26, 207);
INSERT INTO [VrelFacts] VALUES ('Chess is believed to have started in India about 1,500 years ago.', 7, 27, 208);
INSERT INTO [VrelFacts] VALUES ('Playing cards were first used in China more than a thousand years ago.', 7, 28, 209);
INSERT INTO [VrelFacts] VALUES ('The yo-yo is one of the oldest toys in the world; children played with it in ancient Greece.', 7, 29, 210);
INSERT INTO [VrelFacts] VALUES ('The teddy bear is named after President Theodore Roosevelt.', 7, 30, 211);
INSERT INTO [VrelFacts] VALUES ('Basketball was invented in 1891, with peach baskets for hoops.', 7, 31, 212);

-- August
INSERT INTO [VrelFacts] VALUES ('August is named after Augustus, the first Roman emperor.', 8, 1, 213);
INSERT INTO [VrelFacts] VALUES ('Astronaut Alan Shepard hit golf balls on the Moon in 1971.', 8, 2, 214);
INSERT INTO [VrelFacts] VALUES ('A marathon is 42.195 kilometres long.', 8, 3, 215);
INSERT INTO [VrelFacts] VALUES ('Football, or soccer, is the most popular sport in the world.', 8, 4, 216);
INSERT INTO [VrelFacts] VALUES ('The first Tour de France bicycle race was held in 1903.', 8, 5, 217);
INSERT INTO [VrelFacts] VALUES ('Volleyball was invented in 1895 as a gentler game than basketball.', 8, 6, 218);
INSERT INTO [VrelFacts] VALUES ('Ice hockey pucks are frozen before a game so they bounce less.', 8, 7, 219);
INSERT INTO [VrelFacts] VALUES ('Sumo wrestling has been practised in Japan for more than a thousand years.', 8, 8, 220);
INSERT INTO [VrelFacts] VALUES ('Skateboarding first became an Olympic sport at the Tokyo Games.', 8, 9, 221);
INSERT INTO [VrelFacts] VALUES ('The five Olympic rings stand for the parts of the world that come together at the Games.', 8, 10, 222);
INSERT INTO [VrelFacts] VALUES ('The fastest tennis serves travel at more than 250 kilometres an hour.', 8, 11, 223);
INSERT INTO [VrelFacts] VALUES ('The Mona Lisa has no visible eyebrows.', 8, 12, 224);
INSERT INTO [VrelFacts] VALUES ('A standard piano has 88 keys.', 8, 13, 225);
INSERT INTO [VrelFacts] VALUES ('Beethoven kept writing music after he had lost his hearing.', 8, 14, 226);
INSERT INTO [VrelFacts] VALUES ('Mozart wrote his first pieces of music when he was about five years old.', 8, 15, 227);
INSERT INTO [VrelFacts] VALUES ('A violin usually has four strings.', 8, 16, 228);
INSERT INTO [VrelFacts] VALUES ('A standard guitar has six strings.', 8, 17, 229);
INSERT INTO [VrelFacts] VALUES ('Piano is short for pianoforte, Italian for soft-loud.', 8, 18, 230);
INSERT INTO [VrelFacts] VALUES ('Leonardo da Vinci often wrote backwards, in mirror writing.', 8, 19, 231);
INSERT INTO [VrelFacts] VALUES ('Pablo Picasso''s full name is made up of more than twenty words.', 8, 20, 232);
INSERT INTO [VrelFacts] VALUES ('Before a concert, an orchestra usually tunes to the note A played by the oboe.', 8, 21, 233);
INSERT INTO [VrelFacts] VALUES ('Drums are among the oldest musical instruments in the world.', 8, 22, 234);
INSERT INTO [VrelFacts] VALUES ('Ballet began in Italy and then grew up in the royal courts of France.', 8, 23, 235);
INSERT INTO [VrelFacts] VALUES ('Some of the oldest pottery ever found is about 20,000 years old.', 8, 24, 236);
INSERT INTO [VrelFacts] VALUES ('The colour orange was named after the fruit.', 8, 25, 237);
INSERT INTO [VrelFacts] VALUES ('Mixing red, green and blue light together makes white light.', 8, 26, 238);
INSERT INTO [VrelFacts] VALUES ('Blue eyes contain no blue pigment; the colour comes from the way they scatter light.', 8, 27, 239);
INSERT INTO [VrelFacts] VALUES ('The sky looks blue because air scatters blue sunlight more than red.', 8, 28, 240);
INSERT INTO [VrelFacts] VALUES ('Sunsets look red because the sunlight crosses more air near the horizon.', 8, 29, 241);
INSERT INTO [VrelFacts] VALUES ('Flamingos get their pink colour from the food they eat.', 8, 30, 242);
INSERT INTO [VrelFacts] VALUES ('Chameleons change colour mostly to show their mood and to warm up or cool down.', 8, 31, 243);

-- September
INSERT INTO [VrelFacts] VALUES ('September comes from the Latin word for seven: it was once the seventh month of the year.', 9, 1, 244);
INSERT INTO [VrelFacts] VALUES ('Zero is an even number.', 9, 2, 245);
INSERT INTO [VrelFacts] VALUES ('A googol is a 1 followed by 100 zeros.', 9, 3, 246);
INSERT INTO [VrelFacts] VALUES ('The numbers on opposite sides of a die always add up to seven.', 9, 4, 247);
INSERT INTO [VrelFacts] VALUES ('Pi has been worked out to trillions of digits, and its digits never settle into a repeating pattern.', 9, 5, 248);
INSERT INTO [VrelFacts] VALUES ('111,111,111 times 111,111,111 is 12,345,678,987,654,321.', 9, 6, 249);
INSERT INTO [VrelFacts] VALUES ('Spelled out in English, every odd number has the letter e in it.', 9, 7, 250);
INSERT INTO [VrelFacts] VALUES ('Dividing a circle into 360 degrees goes back to the ancient Babylonians.', 9, 8, 251);
INSERT INTO [VrelFacts] VALUES ('A year of 365 days has 31,536,000 seconds.', 9, 9, 252);
INSERT INTO [VrelFacts] VALUES ('A baker''s dozen is thirteen.', 9, 10, 253);
INSERT INTO [VrelFacts] VALUES ('A leap year comes every four years, except in most years that end in 00.', 9, 11, 254);
INSERT INTO [VrelFacts] VALUES ('The year 2000 was a leap year, but 1900 was not.', 9, 12, 255);
INSERT INTO [VrelFacts] VALUES ('The seven-day week goes back to ancient Babylon.', 9, 13, 256);
INSERT INTO [VrelFacts] VALUES ('Bees build honeycomb cells as hexagons, a shape that saves wax.', 9, 14, 257);
INSERT INTO [VrelFacts] VALUES ('A well-shuffled deck of cards is almost certainly in an order no deck has ever been in before.', 9, 15, 258);
INSERT INTO [VrelFacts] VALUES ('Multiply any whole number by 9 and the digits of the answer add up to a multiple of 9.', 9, 16, 259);
INSERT INTO [VrelFacts] VALUES ('There is no largest prime number, as Euclid proved over 2,000 years ago.', 9, 17, 260);
INSERT INTO [VrelFacts] VALUES ('A dozen dozen is called a gross: 144.', 9, 18, 261);
INSERT INTO [VrelFacts] VALUES ('The symbol for infinity is called a lemniscate.', 9, 19, 262);
INSERT INTO [VrelFacts] VALUES ('The equals sign was invented in 1557 by the Welsh mathematician Robert Recorde.', 9, 20, 263);
INSERT INTO [VrelFacts] VALUES ('The Arctic tern flies from the Arctic to the Antarctic and back every year.', 9, 21, 264);
INSERT INTO [VrelFacts] VALUES ('Owls can turn their heads about 270 degrees.', 9, 22, 265);
INSERT INTO [VrelFacts] VALUES ('Hummingbirds can fly backwards.', 9, 23, 266);
INSERT INTO [VrelFacts] VALUES ('Woodpeckers can peck about 20 times a second.', 9, 24, 267);
INSERT INTO [VrelFacts] VALUES ('Ostriches are the largest birds, and they lay the largest eggs.', 9, 25, 268);
INSERT INTO [VrelFacts] VALUES ('Parrots can live for more than 50 years.', 9, 26, 269);
INSERT INTO [VrelFacts] VALUES ('Emperor penguin fathers keep their egg warm on their feet through the winter.', 9, 27, 270);
INSERT INTO [VrelFacts] VALUES ('Compared to its body, the kiwi bird lays one of the biggest eggs of any bird.', 9, 28, 271);
INSERT INTO [VrelFacts] VALUES ('Only male peafowl are peacocks; the females are called peahens.', 9, 29, 272);
INSERT INTO [VrelFacts] VALUES ('Homing pigeons can find their way home from hundreds of kilometres away.', 9, 30, 273);

-- October
INSERT INTO [VrelFacts] VALUES ('October comes from the Latin word for eight, because it was once the eighth month.', 10, 1, 274);
INSERT INTO [VrelFacts] VALUES ('Swifts can stay in the air for months at a time without landing.', 10, 2, 275);
INSERT INTO [VrelFacts] VALUES ('The bee hummingbird, the smallest bird, is not much bigger than a bee.', 10, 3, 276);
INSERT INTO [VrelFacts] VALUES ('Birds are living dinosaurs.', 10, 4, 277);
INSERT INTO [VrelFacts] VALUES ('Flamingos often rest standing on one leg.', 10, 5, 278);
INSERT INTO [VrelFacts] VALUES ('A group of geese on the ground is a gaggle; in the air it is a skein.', 10, 6, 279);
INSERT INTO [VrelFacts] VALUES ('Seahorse fathers carry the babies until they are born.', 10, 7, 280);
INSERT INTO [VrelFacts] VALUES ('A starfish can grow back a lost arm.', 10, 8, 281);
INSERT INTO [VrelFacts] VALUES ('The calls of blue whales can travel hundreds of kilometres through the sea.', 10, 9, 282);
INSERT INTO [VrelFacts] VALUES ('Clownfish can change from male to female.', 10, 10, 283);
INSERT INTO [VrelFacts] VALUES ('Electric eels can give shocks of several hundred volts.', 10, 11, 284);
INSERT INTO [VrelFacts] VALUES ('Coral reefs are built by tiny animals called polyps.', 10, 12, 285);
INSERT INTO [VrelFacts] VALUES ('The Great Barrier Reef is the largest structure on Earth built by living things.', 10, 13, 286);
INSERT INTO [VrelFacts] VALUES ('Giant squid have some of the largest eyes in the animal kingdom.', 10, 14, 287);
INSERT INTO [VrelFacts] VALUES ('Lobster was once so common in America that it was fed to prisoners.', 10, 15, 288);
INSERT INTO [VrelFacts] VALUES ('Crabs can walk forwards, but most prefer to scuttle sideways.', 10, 16, 289);
INSERT INTO [VrelFacts] VALUES ('The sailfish is one of the fastest fish in the sea.', 10, 17, 290);
INSERT INTO [VrelFacts] VALUES ('Sharks keep growing new teeth all their lives.', 10, 18, 291);
INSERT INTO [VrelFacts] VALUES ('Goldfish can remember things for months, not just a few seconds.', 10, 19, 292);
INSERT INTO [VrelFacts] VALUES ('Salmon swim back to the river where they hatched to lay their own eggs.', 10, 20, 293);
INSERT INTO [VrelFacts] VALUES ('Sea cucumbers are animals, not plants.', 10, 21, 294);
INSERT INTO [VrelFacts] VALUES ('Fireflies make light without making heat.', 10, 22, 295);
INSERT INTO [VrelFacts] VALUES ('Spider silk is stronger than steel of the same thickness.', 10, 23, 296);
INSERT INTO [VrelFacts] VALUES ('Not all spiders spin webs; some hunt or pounce instead.', 10, 24, 297);
INSERT INTO [VrelFacts] VALUES ('Dragonflies were flying around before the first dinosaurs appeared.', 10, 25, 298);
INSERT INTO [VrelFacts] VALUES ('A ladybird can eat thousands of aphids in its lifetime.', 10, 26, 299);
INSERT INTO [VrelFacts] VALUES ('Crickets hear with ears on their front legs.', 10, 27, 300);
INSERT INTO [VrelFacts] VALUES ('Mosquitoes find us by the carbon dioxide we breathe out.', 10, 28, 301);
INSERT INTO [VrelFacts] VALUES ('Monarch butterflies fly thousands of kilometres to spend the winter in Mexico.', 10, 29, 302);
INSERT INTO [VrelFacts] VALUES ('Inside its chrysalis, a caterpillar rebuilds its whole body into a butterfly.', 10, 30, 303);
INSERT INTO [VrelFacts] VALUES ('Earthworms have no lungs; they breathe through their skin.', 10, 31, 304);

-- November
INSERT INTO [VrelFacts] VALUES ('November comes from the Latin word for nine: it was once the ninth month.', 11, 1, 305);
INSERT INTO [VrelFacts] VALUES ('Scorpions glow under ultraviolet light.', 11, 2, 306);
INSERT INTO [VrelFacts] VALUES ('Termite mounds have built-in air shafts that keep them cool.', 11, 3, 307);
INSERT INTO [VrelFacts] VALUES ('Bees have five eyes: two big ones and three small ones on top of the head.', 11, 4, 308);
INSERT INTO [VrelFacts] VALUES ('Some cicadas spend 17 years underground before they come out.', 11, 5, 309);
INSERT INTO [VrelFacts] VALUES ('A newborn kangaroo, called a joey, is about the size of a jellybean.', 11, 6, 310);
INSERT INTO [VrelFacts] VALUES ('Cheetahs are the fastest land animals, sprinting at about 100 kilometres an hour.', 11, 7, 311);
INSERT INTO [VrelFacts] VALUES ('Sloths move so slowly that tiny green algae grow in their fur.', 11, 8, 312);
INSERT INTO [VrelFacts] VALUES ('Giant pandas spend most of the day eating bamboo.', 11, 9, 313);
INSERT INTO [VrelFacts] VALUES ('Red pandas are not close relatives of giant pandas.', 11, 10, 314);
INSERT INTO [VrelFacts] VALUES ('A rhino''s horn is made of keratin, like our hair and nails.', 11, 11, 315);
INSERT INTO [VrelFacts] VALUES ('Camels store fat in their humps, not water.', 11, 12, 316);
INSERT INTO [VrelFacts] VALUES ('No two zebras have exactly the same stripes.', 11, 13, 317);
INSERT INTO [VrelFacts] VALUES ('Elephants can recognise themselves in a mirror.', 11, 14, 318);
INSERT INTO [VrelFacts] VALUES ('Rats make laughing sounds when they are tickled, too high for us to hear.', 11, 15, 319);
INSERT INTO [VrelFacts] VALUES ('Squirrels forget where they buried many of their nuts, which helps new trees grow.', 11, 16, 320);
INSERT INTO [VrelFacts] VALUES ('A beaver''s front teeth never stop growing.', 11, 17, 321);
INSERT INTO [VrelFacts] VALUES ('Bats find their way in the dark by listening to the echoes of their own calls.', 11, 18, 322);
INSERT INTO [VrelFacts] VALUES ('A group of lions is called a pride.', 11, 19, 323);
INSERT INTO [VrelFacts] VALUES ('In a pride, the lionesses do most of the hunting.', 11, 20, 324);
INSERT INTO [VrelFacts] VALUES ('Gorillas can catch colds from people.', 11, 21, 325);
INSERT INTO [VrelFacts] VALUES ('Orangutans have been seen holding big leaves over their heads as umbrellas.', 11, 22, 326);
INSERT INTO [VrelFacts] VALUES ('Some dogs have learned the names of hundreds of different toys.', 11, 23, 327);
INSERT INTO [VrelFacts] VALUES ('Cats spend about two thirds of their lives asleep.', 11, 24, 328);
INSERT INTO [VrelFacts] VALUES ('Cats cannot taste sweet things.', 11, 25, 329);
INSERT INTO [VrelFacts] VALUES ('Horses can only breathe through their noses.', 11, 26, 330);
INSERT INTO [VrelFacts] VALUES ('Reindeer eyes change colour from gold in summer to blue in winter.', 11, 27, 331);
INSERT INTO [VrelFacts] VALUES ('Arctic foxes have fur on the bottoms of their paws.', 11, 28, 332);
INSERT INTO [VrelFacts] VALUES ('A mole can dig a tunnel many metres long in a single night.', 11, 29, 333);
INSERT INTO [VrelFacts] VALUES ('A hedgehog has about 5,000 to 7,000 spines.', 11, 30, 334);

-- December
INSERT INTO [VrelFacts] VALUES ('December was once the tenth month of the year; its name comes from the Latin for ten.', 12, 1, 335);
INSERT INTO [VrelFacts] VALUES ('Moose are excellent swimmers.', 12, 2, 336);
INSERT INTO [VrelFacts] VALUES ('Dolphins sleep with one half of their brain at a time.', 12, 3, 337);
INSERT INTO [VrelFacts] VALUES ('A rabbit''s teeth never stop growing.', 12, 4, 338);
INSERT INTO [VrelFacts] VALUES ('Pigs are among the cleverest animals, at least as smart as many dogs.', 12, 5, 339);
INSERT INTO [VrelFacts] VALUES ('The capybara of South America is the largest rodent in the world.', 12, 6, 340);
INSERT INTO [VrelFacts] VALUES ('A mouse''s heart can beat more than 500 times a minute.', 12, 7, 341);
INSERT INTO [VrelFacts] VALUES ('Some frogs can freeze solid in winter and thaw out alive in spring.', 12, 8, 342);
INSERT INTO [VrelFacts] VALUES ('Snakes smell with their tongues.', 12, 9, 343);
INSERT INTO [VrelFacts] VALUES ('Crocodiles cannot stick out their tongues.', 12, 10, 344);
INSERT INTO [VrelFacts] VALUES ('A chameleon''s tongue can be longer than its body.', 12, 11, 345);
INSERT INTO [VrelFacts] VALUES ('The Komodo dragon is the largest lizard alive today.', 12, 12, 346);
INSERT INTO [VrelFacts] VALUES ('Some tortoises live for more than 150 years.', 12, 13, 347);
INSERT INTO [VrelFacts] VALUES ('Geckos can climb glass thanks to millions of tiny hairs on their toes.', 12, 14, 348);
INSERT INTO [VrelFacts] VALUES ('Frogs drink by soaking up water through their skin.', 12, 15, 349);
INSERT INTO [VrelFacts] VALUES ('The axolotl can regrow lost legs, and even parts of its heart.', 12, 16, 350);
INSERT INTO [VrelFacts] VALUES ('Sea turtles come back to the beach where they hatched to lay their own eggs.', 12, 17, 351);
INSERT INTO [VrelFacts] VALUES ('At the equator, the Earth''s surface spins at about 1,670 kilometres an hour.', 12, 18, 352);
INSERT INTO [VrelFacts] VALUES ('The world''s tallest waterfall is Angel Falls in Venezuela.', 12, 19, 353);
INSERT INTO [VrelFacts] VALUES ('Vatican City is the smallest country in the world.', 12, 20, 354);
INSERT INTO [VrelFacts] VALUES ('In the north, the shortest day of the year falls around 21 December.', 12, 21, 355);
INSERT INTO [VrelFacts] VALUES ('The London Underground, opened in 1863, is the oldest underground railway.', 12, 22, 356);
INSERT INTO [VrelFacts] VALUES ('The Golden Gate Bridge is painted a colour called International Orange.', 12, 23, 357);
INSERT INTO [VrelFacts] VALUES ('Venice is built on more than 100 small islands.', 12, 24, 358);
INSERT INTO [VrelFacts] VALUES ('Greenland is the largest island in the world that is not a continent.', 12, 25, 359);
INSERT INTO [VrelFacts] VALUES ('Africa has more countries than any other continent.', 12, 26, 360);
INSERT INTO [VrelFacts] VALUES ('Hot water can sometimes freeze faster than cold water, a puzzle called the Mpemba effect.', 12, 27, 361);
INSERT INTO [VrelFacts] VALUES ('The Nile and the Amazon are the two longest rivers on Earth.', 12, 28, 362);
INSERT INTO [VrelFacts] VALUES ('Tyrannosaurus rex lived closer in time to us than to the first dinosaurs.', 12, 29, 363);
INSERT INTO [VrelFacts] VALUES ('Sound travels about four times faster through water than through air.', 12, 30, 364);
INSERT INTO [VrelFacts] VALUES ('The first places to welcome the New Year are islands in the Pacific, such as Kiribati.', 12, 31, 365);
